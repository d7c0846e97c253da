#include "components/KvPopupFormU.h"

#include <QKeyEvent>

TKvPopupForm::TKvPopupForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("KvPopupForm"));
    setWindowTitle(QStringLiteral("KvPopupForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(513, 279);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
}

bool TKvPopupForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        close();
        return true;
    }
    return QWidget::event(e);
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
