#include "components/PopupWindow.h"

#include <QEvent>

TPopupWindow::TPopupWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    // Each popup is made for one showing; closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
}

bool TPopupWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        close();
        return true;
    }
    return QWidget::event(e);
}
