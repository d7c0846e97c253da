#pragma once
// TsBitBtnKV: the library's push button, the skinned TsBitBtn with a click guard. A click that comes less than 500 ms
// after the last accepted one is dropped, so a double click or a bouncing key cannot run a command twice. The time
// comes from the tick count of platform::Clock (milliseconds, wrapping at 2^32), which tests replace.
#include "platform/ui/TsBitBtn.h"

class QAction;

class TsBitBtnKV : public TsBitBtn {
    Q_OBJECT

public:
    static constexpr quint32 kMinClickIntervalMs = 500;

    explicit TsBitBtnKV(QWidget* parent = nullptr);
    explicit TsBitBtnKV(const QString& text, QWidget* parent = nullptr);
    ~TsBitBtnKV() override;

    // The guarded click: runs the button's command (clicked(), the attached action) only when
    // 500 ms have passed since the last accepted click. Returns whether the click was accepted.
    bool Click();

    // Attaches an action: text, tool tip and enabled state follow it and an accepted
    // click triggers it; the button keeps its own icon. nullptr detaches.
    void SetAction(QAction* action);
    QAction* Action() const { return action_; }

    quint32 LatestClickTime() const { return latestClickTime_; }

protected:
    // Enter on the focused or the Default button and Esc on a Cancel button are clicks like any
    // other: guarded.
    void ClickByKey() override { Click(); }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

    // Tick count of the last accepted click; 0 after construction.
    quint32 latestClickTime_ = 0;
    bool clickedOnce_ = false;

private:
    bool AcceptClick();
    void ActionChange();

    QAction* action_ = nullptr;
    QMetaObject::Connection actionChanged_;
    QMetaObject::Connection actionDestroyed_;
};
