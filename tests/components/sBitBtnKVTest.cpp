// The click guard of TsBitBtnKV, driven by real mouse and key events under a fake tick count.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "components/sBitBtnKV.h"
#include "tests/support/FixedClock.h"

namespace {

class GuardedButton : public ::testing::Test {
protected:
    // Waits until the window is exposed, because QTest mouse and key events sent to a window that
    // is not yet shown may never reach the button.
    void SetUp() override
    {
        button.resize(80, 30);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    }

    // Sets the fake tick before the click, so the guard compares this tick with the tick of the
    // last accepted click; with no position given, QTest clicks the button's centre.
    void MouseClickAt(quint32 tick)
    {
        clock.tick = tick;
        QTest::mouseClick(&button, Qt::LeftButton);
    }

    // Declared before the button, so it is constructed before the button and destroyed after it.
    testsupport::FixedClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0))};
    TsBitBtnKV button{QStringLiteral("Tamam")};
};

// The gap is measured against 500 ms inclusively: 10499 − 10000 = 499 is dropped and 10500 − 10000
// = 500 passes. The dropped press must also not leave the button drawn as pressed.
TEST_F(GuardedButton, MouseClicksCloserThan500msAreDropped)
{
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    MouseClickAt(10000);
    MouseClickAt(10499);  // 499 ms later: dropped
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button.LatestClickTime(), 10000u);
    EXPECT_FALSE(button.isDown());
    MouseClickAt(10500);  // 500 ms after the last accepted click
    EXPECT_EQ(clicks.count(), 2);
}

// Dropped clicks do not restart the wait. 1300 (300 ms) and 1450 (450 ms) are both measured from
// 1000 and dropped. 1500 is 500 ms after 1000 and passes, so the count is 2.
TEST_F(GuardedButton, StreamOfDroppedClicksIsMeasuredFromTheLastAcceptedOne)
{
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    MouseClickAt(1000);
    MouseClickAt(1300);
    MouseClickAt(1450);  // 150 ms after the previous click, 450 after the accepted one
    MouseClickAt(1500);
    EXPECT_EQ(clicks.count(), 2);
}

// Calls Click() directly on a fresh button for each row. The wrapped rows check that the gap
// survives the 32-bit tick wrapping: 300 − (0xFFFFFFFF − 295) gives 296 + 300 = 596 modulo 2^32,
// and 300 − (0xFFFFFFFF − 99) gives 100 + 300 = 400.
TEST_F(GuardedButton, TickTable)
{
    struct Case {
        quint32 last;  // tick of the accepted click before (0: none since construction)
        quint32 now;
        bool accepted;
    };
    const Case cases[] = {
        {0, 0, true},  // the first click, even right after the clock started
        {0, 499, true},
        {5000, 5499, false},
        {5000, 5500, true},
        {0xFFFFFFFFu - 295, 300, true},  // wrapped: 596 ms elapsed
        {0xFFFFFFFFu - 99, 300, false},  // wrapped: 400 ms elapsed
    };
    for (const Case& c : cases) {
        TsBitBtnKV b;
        testsupport::FixedClock local{QDateTime(QDate(2026, 1, 1), QTime(12, 0))};
        // A last tick of 0 cannot be set up as a prior click, since 0 stands for no click.
        if (c.last != 0) {
            local.tick = c.last;
            ASSERT_TRUE(b.Click()) << c.last;
        }
        // Created after the prior click, so it counts only the click at c.now.
        QSignalSpy clicks(&b, &QAbstractButton::clicked);
        local.tick = c.now;
        EXPECT_EQ(b.Click(), c.accepted) << c.last << " -> " << c.now;
        EXPECT_EQ(clicks.count(), c.accepted ? 1 : 0);
    }
}

// A Space key press and release is the keyboard click path; the second one, 100 ms later, must be
// dropped and must not leave the button down.
TEST_F(GuardedButton, SpaceKeyIsGuardedToo)
{
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.setFocus();
    clock.tick = 2000;
    QTest::keyClick(&button, Qt::Key_Space);
    clock.tick = 2100;
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.isDown());
}

TEST_F(GuardedButton, EnterAndTheAcceleratorAreGuardedToo)
{
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // As the default button it is clicked by Return and Enter. Return at 2000 passes, and Enter
    // 100 ms later is dropped.
    button.setDefault(true);
    button.setFocus();
    clock.tick = 2000;
    QTest::keyClick(&button, Qt::Key_Return);
    clock.tick = 2100;
    QTest::keyClick(&button, Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 1);

    // A translated caption may bring an accelerator ("&Tamam": Alt+T).
    button.SetCaption(QStringLiteral("&Tamam"));
    // The window must be active for the Alt+T shortcut to be delivered.
    QApplication::setActiveWindow(&button);
    // The accelerator clicks after a short press animation: let each one run its course.
    auto pressAltT = [&](quint32 tick) {
        clock.tick = tick;
        QTest::keyClick(&button, Qt::Key_T, Qt::AltModifier);
        QTest::qWait(300);
    };
    // 3000 is 1000 ms after the Return click at 2000 and passes. 3100 is 100 ms after 3000 and is
    // dropped. 3600 is 600 ms after 3000 and passes.
    pressAltT(3000);
    EXPECT_EQ(clicks.count(), 2);
    pressAltT(3100);
    EXPECT_EQ(clicks.count(), 2);
    pressAltT(3600);
    EXPECT_EQ(clicks.count(), 3);
}

// The slot advances the clock by 400 during the click, but the stored tick stays 8000, the tick at
// which the click began. So 8500 − 8000 = 500 passes.
TEST_F(GuardedButton, LongCommandCountsFromItsStart)
{
    int runs = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] {
        ++runs;
        clock.tick += 400;  // the command takes 400 ms
    });
    MouseClickAt(8000);
    EXPECT_EQ(button.LatestClickTime(), 8000u);
    MouseClickAt(8500);  // only 100 ms after the command ended, 500 after it started
    EXPECT_EQ(runs, 2);
}

// A disabled button refuses both the mouse click and Click(). The refused click leaves
// LatestClickTime at 0, so it does not start a wait.
TEST_F(GuardedButton, DisabledButtonIgnoresClicks)
{
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.setEnabled(false);
    MouseClickAt(3000);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button.LatestClickTime(), 0u);
}

// Bound to an action, the button takes its text, tooltip and enabled state and follows later
// changes. It keeps its own red icon rather than the action's green one. Clicks still pass the
// guard: 20100 is 100 ms after 20000, so the action triggers once.
TEST_F(GuardedButton, ActionKeepsTheButtonsPicture)
{
    QPixmap own(16, 16);
    own.fill(Qt::red);
    button.setIcon(QIcon(own));
    QPixmap foreign(16, 16);
    foreign.fill(Qt::green);
    QAction action(QIcon(foreign), QStringLiteral("Güncelle"));
    action.setToolTip(QStringLiteral("Güncelleme için siteye bağlan"));
    QSignalSpy triggered(&action, &QAction::triggered);

    button.SetAction(&action);
    EXPECT_EQ(button.text(), QStringLiteral("Güncelle"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Güncelleme için siteye bağlan"));
    EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    action.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    action.setEnabled(true);
    action.setText(QStringLiteral("Kapat"));
    EXPECT_EQ(button.text(), QStringLiteral("Kapat"));
    EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    MouseClickAt(20000);
    MouseClickAt(20100);
    EXPECT_EQ(triggered.count(), 1);
}

}  // namespace
