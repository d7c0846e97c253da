#pragma once
// Unit KvPopupFormU: a borderless drop-down window for edits that open a list under themselves.
// It closes when it loses activation; Esc gives the focus back to the edit that opened it.
#include <QPointer>
#include <QWidget>

class TKvPopupForm : public QWidget {
    Q_OBJECT
public:
    explicit TKvPopupForm(QWidget* parent = nullptr);

    // The edit that opened the popup (may be null).
    QPointer<QWidget> OwnerEdit;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
