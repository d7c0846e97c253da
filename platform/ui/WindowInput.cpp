/*
 * Blocks user input to chosen widgets without disabling them. A single filter on the application
 * is made on first use and keeps a list of guarded widget pointers. It swallows user-input events
 * aimed at any widget whose parent chain, up to its own window, reaches a listed widget.
 * SetInputBlocked edits that list and InputBlocked runs the same check.
 */
#include "platform/ui/WindowInput.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform {

namespace {

// One filter on the application for every blocked widget.
class InputFilter : public QObject {
public:
    // Guarded pointers turn null when their widget is destroyed, and SetInputBlocked prunes such
    // entries.
    std::vector<QPointer<QWidget>> blocked;

    bool Covers(const QWidget* widget) const
    {
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            for (const QPointer<QWidget>& b : blocked)
                if (b == w)
                    return true;
            // A window of its own (a message box, a dialog) takes input even when its owner does
            // not, as an owned window does on Windows.
            if (w->isWindow())
                break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsUserInput(event) || !watched->isWidgetType())
            return false;
        // A close that the program sends itself is not spontaneous, so only close requests from
        // the window system are dropped.
        if (event->type() == QEvent::Close && !event->spontaneous())
            return false;  // the program itself may close it
        return Covers(static_cast<QWidget*>(watched));
    }

private:
    static bool IsUserInput(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

InputFilter* Filter()
{
    static QPointer<InputFilter> filter;
    // The filter's parent is the application, so it is deleted with it and the guarded pointer
    // then reads null. With no application, no filter is made and both public functions do
    // nothing.
    if (!filter && QCoreApplication::instance()) {
        filter = new InputFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
}

}  // namespace

void SetInputBlocked(QWidget* widget, bool blocked)
{
    InputFilter* filter = Filter();
    if (!widget || !filter)
        return;
    auto& list = filter->blocked;
    // Removing the widget first keeps at most one entry per widget, so blocking twice and then
    // unblocking once leaves it unblocked.
    std::erase_if(list, [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
    if (blocked)
        list.emplace_back(widget);
}

bool InputBlocked(const QWidget* widget)
{
    const InputFilter* filter = Filter();
    return widget && filter && filter->Covers(widget);
}

}  // namespace platform
