// Window placement kept in an ini file: written when the window closes, restored when it opens, and
// ignored when it would leave the window out of reach.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <climits>

#include "platform/core/IniFile.h"
#include "platform/ui/FormPlacement.h"

namespace {

// A window with its placement kept in the folder's file.
struct PlacedWindow {
    QWidget window;
    TJvFormPlacement* placement = new TJvFormPlacement(&window);

    explicit PlacedWindow(const QString& file)
    {
        window.setObjectName("KartF");
        auto* storage = new TJvAppIniFileStorage(&window);
        storage->FileName = file;
        placement->SetAppStorage(storage);
        storage->Reload();
        placement->RestoreFormPlacement();
    }
};

void WritePlacement(const QString& file, int left, int top, int width, int height, int state = 0)
{
    platform::TMemIniFile ini(file);
    for (const auto& [key, value] :
         {std::pair{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}, {"WindowState", state}})
        ini.WriteInteger("KartF", key, value);
    ini.UpdateFile();
}

}  // namespace

TEST(FormPlacement, WindowComesBackWhereItWasClosed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("TKartF.ini");
    {
        PlacedWindow first(file);  // no file yet: nothing to restore
        first.window.show();
        first.window.move(30, 40);
        first.window.resize(320, 210);
        first.window.close();
    }
    const platform::TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("KartF", "Left"), 30);
    EXPECT_EQ(ini.ReadInteger("KartF", "Width"), 320);
    EXPECT_EQ(ini.ReadInteger("KartF", "WindowState"), 0);

    PlacedWindow again(file);
    EXPECT_FALSE(again.window.isVisible());  // restored when it shows
    again.window.show();
    EXPECT_EQ(again.window.pos(), QPoint(30, 40));
    EXPECT_EQ(again.window.size(), QSize(320, 210));
}

TEST(FormPlacement, MaximizedWindowKeepsItsNormalPlace)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("TKartF.ini");
    {
        PlacedWindow first(file);
        first.window.show();
        first.window.move(25, 35);
        first.window.resize(300, 200);
        first.window.showMaximized();
        first.window.close();
    }
    const platform::TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("KartF", "Width"), 300);
    EXPECT_EQ(ini.ReadInteger("KartF", "WindowState"), 2);

    PlacedWindow again(file);
    again.window.show();
    EXPECT_TRUE(again.window.isMaximized());
    again.window.showNormal();
    EXPECT_EQ(again.window.size(), QSize(300, 200));
}

TEST(FormPlacement, PlacementOutOfReachIsIgnored)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        int left, top, width, height;
    };
    const Case cases[] = {
        {"right of every screen", screen.right() + 500, 10, 300, 200},
        {"above every screen", 10, -5000, 300, 200},
        {"only a sliver showing", screen.right() - 10, 10, 300, 200},
        {"no width", 10, 10, 0, 200},
        {"negative height", 10, 10, 300, -20},
        {"absurd size", 10, 10, 1000000, 200},
        {"width of the lowest int", 10, 10, INT_MIN, 200},
        {"height of the largest int", 10, 10, 300, INT_MAX},
        {"left of the lowest int", INT_MIN, 10, 300, 200},
        {"right end past the largest int", INT_MAX, 10, 300, 200},
        {"bottom end past the largest int", 10, INT_MAX - 100, 300, 200},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath("TKartF.ini");
        WritePlacement(file, c.left, c.top, c.width, c.height);
        PlacedWindow window(file);
        window.window.move(50, 60);
        window.window.resize(200, 100);
        window.window.show();
        EXPECT_EQ(window.window.pos(), QPoint(50, 60)) << c.what;
        EXPECT_EQ(window.window.size(), QSize(200, 100)) << c.what;
    }
    // A window partly off the screen, with enough of it left to grab, is put there.
    QTemporaryDir dir;
    const QString file = dir.filePath("TKartF.ini");
    WritePlacement(file, screen.right() - 100, 10, 300, 200);
    PlacedWindow window(file);
    window.window.show();
    EXPECT_EQ(window.window.pos(), QPoint(screen.right() - 100, 10));
    EXPECT_FALSE(TJvFormPlacement::Reachable(&window.window, QRect(QPoint(INT_MIN, 0), QPoint(INT_MAX, 10))));
}

// A window the program centres or places keeps its top-left corner (title bar and menu) within the
// work area, and lies wholly within it where it fits.
TEST(ScreenPlacement, CentredAndKeptWindowsStayOnTheWorkArea)
{
    struct Case {
        QRect area;
        QRect frame;     // as asked: for CentredOnScreen only its size counts
        QPoint centred;  // CentredOnScreen
        QPoint kept;     // KeptOnScreen
    };
    const QRect small(0, 0, 800, 600);
    const Case cases[] = {
        // larger than the screen: the corner at the area's corner
        {small, QRect(-16, -20, 832, 640), QPoint(0, 0), QPoint(0, 0)},
        {small, QRect(300, 200, 900, 700), QPoint(0, 0), QPoint(0, 0)},
        // fits: centred, and moved back in by as much as it ran over
        {small, QRect(700, 500, 400, 300), QPoint(200, 150), QPoint(400, 300)},
        {small, QRect(-50, -10, 400, 300), QPoint(200, 150), QPoint(0, 0)},
        {small, QRect(100, 80, 400, 300), QPoint(200, 150), QPoint(100, 80)},
        {small, QRect(0, 0, 800, 600), QPoint(0, 0), QPoint(0, 0)},
        // a panel along the top, and a second screen to the right
        {QRect(0, 30, 800, 570), QRect(0, 0, 900, 700), QPoint(0, 30), QPoint(0, 30)},
        {QRect(1280, 0, 800, 600), QRect(1200, 500, 400, 300), QPoint(1480, 150), QPoint(1280, 300)},
        // one dimension fits, the other does not
        {small, QRect(500, 100, 400, 900), QPoint(200, 0), QPoint(400, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CentredOnScreen(c.area, c.frame.size()), c.centred) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(platform::KeptOnScreen(c.area, c.frame), c.kept) << c.frame.x() << "," << c.frame.y();
    }
}

// A real window, wider and taller than the screen or not, centred on the screen it is shown on.
TEST(ScreenPlacement, CentreOnScreenPlacesAShownWindow)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize size : {area.size() / 2, area.size() + QSize(32, 40)}) {
        QWidget window;
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        platform::CentreOnScreen(&window);
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame.topLeft())) << size.width();
        if (size.width() <= area.width())
            EXPECT_TRUE(area.contains(frame)) << size.width();
    }
}
