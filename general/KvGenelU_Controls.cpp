// Control helpers for the windows of host programs.
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "components/KvStorage.h"
#include "components/KvWinButton.h"
#include "general/KvGenelU.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/TColor.h"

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

void TKvGenelCmp::AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store)
{
    if (!button || !store)
        return;
    auto stored = [store](const char* name, int defaultValue) {
        return platform::StrToIntDef(store->ReadValue(QString::fromLatin1(name)).toString(), defaultValue);
    };
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, platform::ColorFromTColor(stored("BUTON_FONTCOLOR", 0)));
    button->setPalette(palette);
    button->OverColor = platform::ColorFromTColor(stored("BUTON_OVERCOLOR", 128));
    button->SetStyleFlag(true);
    button->SetStartColor(platform::ColorFromTColor(stored("BUTON_STARTCOLOR", 0xFFFFFF)));
    const QColor end = platform::ColorFromTColor(stored("BUTON_ENDCOLOR", 0xECA077));
    button->SetEndColor(end);
    palette.setColor(QPalette::Button, end);
    button->setPalette(palette);
}
