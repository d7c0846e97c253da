#pragma once
// The drop-down windows of the library: borderless tool windows in Tahoma 11px, freed when closed and
// closed as soon as they lose activation.
#include <QWidget>

class TPopupWindow : public QWidget {
    Q_OBJECT
protected:
    explicit TPopupWindow(QWidget* parent);
    bool event(QEvent* e) override;
};
