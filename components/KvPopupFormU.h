#pragma once
// Unit KvPopupFormU: a borderless drop-down window for edits that open a list under themselves.
// It closes when it loses activation; Esc gives the focus back to the edit that opened it.
#include <QPointer>

#include "components/PopupWindow.h"

class TKvPopupForm : public TPopupWindow {
    Q_OBJECT
public:
    explicit TKvPopupForm(QWidget* parent = nullptr);

    // The edit that opened the popup (may be null).
    QPointer<QWidget> OwnerEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
