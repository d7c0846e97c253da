// Control helpers for the windows of host programs.
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "general/KvGenelU.h"

void TKvGenelCmp::SetFocus(QWidget* control)
{
    if (!control)
        return;
    // Bring every enclosing tab page to the front, outermost last, so the control can be seen.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* page = w;
        QWidget* stack = page->parentWidget();
        if (auto* stacked = qobject_cast<QStackedWidget*>(stack)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stacked->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stacked->setCurrentWidget(page);
        }
    }
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}
