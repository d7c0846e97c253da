/*
 * Esc first activates the owner edit's window and focuses the edit while it still exists, then
 * closes the popup; other keys get QWidget's handling.
 */
#include "components/KvPopupFormU.h"

#include <QKeyEvent>

TKvPopupForm::TKvPopupForm(QWidget* parent) : TPopupWindow(parent)
{
    setObjectName(QStringLiteral("KvPopupForm"));
    setWindowTitle(QStringLiteral("KvPopupForm"));
    resize(513, 279);
}

void TKvPopupForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (OwnerEdit) {
        OwnerEdit->activateWindow();
        OwnerEdit->setFocus(Qt::PopupFocusReason);
    }
    close();
}
