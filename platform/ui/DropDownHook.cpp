/*
 * Gives a combo box a drop-down callback through an event filter that the combo owns and that
 * watches the combo's own events. The filter calls the handler for a left press or one of the
 * list-opening keys, and never consumes the event. SetOnDropDown relies on SetHook to replace or
 * remove an existing filter, so each combo holds at most one.
 */
#include "platform/ui/DropDownHook.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/EventHooks.h"

namespace platform {

namespace {

class DropDownFilter : public QObject {
public:
    DropDownFilter(QComboBox* combo, TDropDownEvent handler) : QObject(combo), handler_(std::move(handler)) {}
    void SetHandler(TDropDownEvent handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = static_cast<QComboBox*>(parent());
        if (watched == combo && Opens(combo, event))
            handler_(combo);
        // Returning false lets the combo handle the event as usual, so the handler runs before the
        // list opens.
        return false;
    }

private:
    static bool Opens(const QComboBox* combo, QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonPress)
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        switch (key->key()) {
        case Qt::Key_F4:
            // F4 opens the list unless Alt is held; Alt+Up or Alt+Down opens it; Space opens it
            // only on a combo that cannot be edited.
            return !alt;
        case Qt::Key_Down:
        case Qt::Key_Up:
            return alt;
        case Qt::Key_Space:
            return !combo->isEditable();
        default:
            return false;
        }
    }

    TDropDownEvent handler_;
};

}  // namespace

void SetOnDropDown(QComboBox* combo, TDropDownEvent handler)
{
    SetHook<DropDownFilter>(combo, std::move(handler), combo);
}

// A null combo yields false.
bool HasOnDropDown(const QComboBox* combo) { return combo && FindHook<DropDownFilter>(combo); }

}  // namespace platform
