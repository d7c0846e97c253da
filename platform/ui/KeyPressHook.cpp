#include "platform/ui/KeyPressHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/TsMaskEdit.h"

namespace platform {

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget* control, TKeyPressEvent handler) : QObject(control), handler_(std::move(handler)) {}
    void SetHandler(TKeyPressEvent handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !handler_ || replaying_)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QChar typed = TsMaskEdit::KeyChar(keyEvent);
        if (typed.isNull())
            return false;
        QChar key = typed;
        handler_(watched, key);
        if (key.isNull())
            return true;
        if (key == typed)
            return false;
        // Another character: the control receives that one instead.
        QKeyEvent replacement(QEvent::KeyPress, Qt::Key_unknown, keyEvent->modifiers(), QString(key));
        replaying_ = true;
        QCoreApplication::sendEvent(watched, &replacement);
        replaying_ = false;
        return true;
    }

private:
    TKeyPressEvent handler_;
    bool replaying_ = false;
};

}  // namespace

void SetOnKeyPress(QWidget* control, TKeyPressEvent handler)
{
    if (!control)
        return;
    KeyPressFilter* filter = nullptr;
    for (QObject* child : control->children())
        if ((filter = dynamic_cast<KeyPressFilter*>(child)))
            break;
    if (!handler) {
        delete filter;
        return;
    }
    if (filter) {
        filter->SetHandler(std::move(handler));
        return;
    }
    control->installEventFilter(new KeyPressFilter(control, std::move(handler)));
}

}  // namespace platform
