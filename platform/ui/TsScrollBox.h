#pragma once
// TsScrollBox: a scrolling box whose controls follow its top edge one below the other (Align alTop),
// each as high as it is made, widened to the box; the box scrolls vertically when they outgrow it.
// TsGroupBox: a captioned group box; its controls are placed by their own geometry.
#include <QGroupBox>
#include <QScrollArea>

class QVBoxLayout;

class TsScrollBox : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    explicit TsScrollBox(QWidget* parent = nullptr);

    int Tag = 0;

    // The widget the box's controls are children of.
    QWidget* Contents() const { return contents_; }
    // Puts the control below the controls already aligned to the top (it becomes the contents' child).
    void AddTopAligned(QWidget* control);
    // Lays the controls out again, back at the top, and repaints.
    void Relayout();

private:
    QWidget* contents_;
    QVBoxLayout* layout_;
};

class TsGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    explicit TsGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

    int Tag = 0;
};
