#include "components/sBitBtnKV.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

#include "platform/core/DateTime.h"

TsBitBtnKV::TsBitBtnKV(QWidget* parent) : TsBitBtn(parent)
{
    // A dialog clicks its default button on Enter past the guard, and an auto-default button turns
    // default by having had the focus: only a button made default on purpose is the dialog's. Enter
    // on the focused button is the button's own click, guarded.
    setAutoDefault(false);
}

TsBitBtnKV::TsBitBtnKV(const QString& text, QWidget* parent) : TsBitBtnKV(parent) { SetCaption(text); }

TsBitBtnKV::~TsBitBtnKV() = default;

bool TsBitBtnKV::AcceptClick()
{
    platform::Clock& clock = platform::Clock::Current();
    // Unsigned difference: the wrap of the tick count after 49.7 days does not block clicks. The
    // first click has nothing to be too close to, whenever the tick count started.
    const quint32 elapsed = clock.TickCount() - latestClickTime_;
    if (clickedOnce_ && elapsed < kMinClickIntervalMs)
        return false;
    clickedOnce_ = true;
    // Stored before the command runs: a click during a long command counts from its start.
    latestClickTime_ = clock.TickCount();
    return true;
}

bool TsBitBtnKV::Click()
{
    if (!isEnabled() || !AcceptClick())
        return false;
    TsBitBtn::click();
    return true;
}

void TsBitBtnKV::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release that would click is measured; a dropped click just lets the button up.
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint()) && !AcceptClick())
        setDown(false);
    TsBitBtn::mouseReleaseEvent(event);
}

bool TsBitBtnKV::event(QEvent* event)
{
    // The caption's accelerator (Alt+letter) clicks too; an ambiguous one only moves the focus.
    if (event->type() == QEvent::Shortcut && isEnabled() && !static_cast<QShortcutEvent*>(event)->isAmbiguous() &&
        !AcceptClick())
        return true;
    return TsBitBtn::event(event);
}

void TsBitBtnKV::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && !event->isAutoRepeat() && isDown() &&
        !AcceptClick())
        setDown(false);
    TsBitBtn::keyReleaseEvent(event);
}

void TsBitBtnKV::SetAction(QAction* action)
{
    if (action == action_)
        return;
    if (action_) {
        disconnect(actionChanged_);
        disconnect(actionDestroyed_);
        disconnect(this, &QAbstractButton::clicked, action_, &QAction::trigger);
    }
    action_ = action;
    if (!action_)
        return;
    actionChanged_ = connect(action_, &QAction::changed, this, &TsBitBtnKV::ActionChange);
    actionDestroyed_ = connect(action_, &QObject::destroyed, this, [this] { action_ = nullptr; });
    connect(this, &QAbstractButton::clicked, action_, &QAction::trigger);
    ActionChange();
}

void TsBitBtnKV::ActionChange()
{
    if (!action_)
        return;
    // Caption, hint and enabled state follow the action; the button's own picture stays.
    const QIcon ownIcon = icon();
    const QSize ownIconSize = iconSize();
    SetCaption(action_->text());
    SetHint(action_->toolTip());
    setEnabled(action_->isEnabled());
    setIcon(ownIcon);
    setIconSize(ownIconSize);
}
