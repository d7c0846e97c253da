// Navigator templates and popups without a service component: what they need is given to them.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "components/K_PanelPopupFormU.h"
#include "general/ControlHelpers.h"
#include "platform/ui/ScreenCursors.h"
#include "platform/ui/TsDBNavigator.h"

TEST(ControlHelpers, NavigatorKeepsResizingAfterItsTemplatesAreGone)
{
    TsDBNavigator nav;
    nav.resize(10 * 84, 40);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    {
        TsDBNavigator nav16, nav32;
        nav32.Caption = "büyük";
        nav32.Button(0)->SetCaption("İlk");
        kv::NavigatorResimAktar(&nav, &nav16, &nav32);
        kv::NavigatorResimAktar(&nav, &nav16, nullptr);  // no 32-pixel template: nothing changes
    }
    EXPECT_EQ(nav.Caption, "büyük");
    EXPECT_EQ(nav.Button(0)->Caption(), "İlk");
    EXPECT_FALSE(nav.Button(0)->ShowCaption());
    nav.resize(10 * 90, 40);
    EXPECT_TRUE(nav.Button(0)->ShowCaption());
}

TEST(ControlHelpers, PopupGoesWithItsOwner)
{
    QWidget window;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    window.setGeometry(work.left() + 10, work.top() + 10, 300, 200);
    auto* anchor = new QLineEdit(&window);
    anchor->setGeometry(10, 10, 100, 24);
    auto* panel = new QWidget(&window);
    panel->resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* owner = new QObject;
    kv::PanelPopupGoster(panel, anchor, "Kriter", false, false, owner);
    QPointer<TK_PanelPopupFormF> popup = K_PanelPopupFormF;
    ASSERT_FALSE(popup.isNull());
    // Below the anchor, without a title bar.
    EXPECT_EQ(popup->pos(), anchor->mapToGlobal(QPoint(0, anchor->height() + 1)));
    EXPECT_EQ(panel->parentWidget(), popup.data());
    EXPECT_EQ(panel->y(), 1);
    delete owner;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(panel->parentWidget(), &window);
}

// The wait cursor comes from the resources through a file of the temporary folder, which is left
// empty; a folder that cannot be written leaves the cursor unset and raises nothing.
TEST(ControlHelpers, WaitCursorLoadsThroughTheTemporaryFolder)
{
    Q_INIT_RESOURCE(KvGenelU);
    platform::RemoveScreenCursor(1);
    kv::BeklemeImleciYukle(QStringLiteral("/proc/yok/"));
    EXPECT_FALSE(platform::HasScreenCursor(1));

    QTemporaryDir temp;
    kv::BeklemeImleciYukle(temp.path() + QLatin1Char('/'));
    ASSERT_TRUE(platform::HasScreenCursor(1));
    EXPECT_EQ(platform::ScreenCursor(1).pixmap().size(), QSize(32, 32));
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}
