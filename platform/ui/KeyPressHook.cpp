#include "platform/ui/KeyPressHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/EventHooks.h"
#include "platform/ui/TsMaskEdit.h"

namespace platform {

namespace {

// Hands a key press to the handler as its character; true when the event is done with (swallowed,
// or replaced by another character sent in its place).
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget* owner, TKeyPressEvent handler) : QObject(owner), handler_(std::move(handler)) {}
    void SetHandler(TKeyPressEvent handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !handler_ || replaying_ || !Previews(watched))
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QChar typed = TsMaskEdit::KeyChar(keyEvent);
        if (typed.isNull())
            return false;
        QChar key = typed;
        handler_(Sender(watched), key);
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

    // A control's own filter sees only its own keys.
    virtual bool Previews(QObject*) const { return true; }
    virtual QObject* Sender(QObject* watched) const { return watched; }

private:
    TKeyPressEvent handler_;
    bool replaying_ = false;
};

// Watches the whole application, so that controls added to the form later are seen too. A key goes
// first to the form's focused control (or to the form when none is focused); a key that control
// ignores travels on to its parents, and is not seen again there.
class KeyPreviewFilter : public KeyPressFilter {
public:
    KeyPreviewFilter(QWidget* form, TKeyPressEvent handler) : KeyPressFilter(form, std::move(handler)), form_(form) {}

protected:
    bool Previews(QObject* watched) const override
    {
        QWidget* focused = form_->focusWidget();
        return watched == (focused ? focused : form_);
    }
    QObject* Sender(QObject*) const override { return form_; }

private:
    QWidget* form_;
};

}  // namespace

void SetOnKeyPress(QWidget* control, TKeyPressEvent handler)
{
    SetHook<KeyPressFilter>(control, std::move(handler), control);
}

void SetKeyPreview(QWidget* form, TKeyPressEvent handler)
{
    SetHook<KeyPreviewFilter>(form, std::move(handler), QCoreApplication::instance());
}

}  // namespace platform
