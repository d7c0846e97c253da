#pragma once
// The hooks that give a control an event of the form's style (a key press, a drop-down) are event
// filters owned by the control, holding one handler each. SetHook installs, replaces or (with an
// empty handler) removes the owner's hook of one kind.
#include <QObject>

#include <typeinfo>
#include <utility>

namespace platform {

// The owner's hook of exactly that kind (an owner may carry hooks of several kinds).
template <typename Hook>
Hook* FindHook(const QObject* owner)
{
    for (QObject* child : owner->children())
        if (auto* hook = dynamic_cast<Hook*>(child); hook && typeid(*hook) == typeid(Hook))
            return hook;
    return nullptr;
}

// A new hook is made as Hook(owner, handler) and watches the events of watched.
template <typename Hook, typename Owner, typename Handler>
void SetHook(Owner* owner, Handler handler, QObject* watched)
{
    if (!owner)
        return;
    Hook* hook = FindHook<Hook>(owner);
    if (!handler) {
        delete hook;
        return;
    }
    if (hook)
        hook->SetHandler(std::move(handler));
    else
        watched->installEventFilter(new Hook(owner, std::move(handler)));
}

}  // namespace platform
