// TKVProgress painted for real and read back pixel by pixel.
#include <gtest/gtest.h>

#include <QTest>

#include "components/KVProgress.h"

namespace {

// Pure colours the tests compare with exact equality: blue is the fill, white the unfilled part,
// and yellow and black are those two inverted under text.
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);

// Counts paint events reaching the bar; it returns false, so every event still goes on to the bar
// and painting is only observed.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Each test gets one shown default bar, and the counter is installed only after the window is
// exposed, so paints from the first show are not counted and paints starts at zero.
class ProgressBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        bar.installEventFilter(&counter);
    }
    // Grabbing renders the widget afresh; converting to RGB32 makes every pixel opaque, so
    // pixelColor can equal the constants above.
    QImage Shot() { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TKVProgress bar;
    PaintCounter counter;
};

// The default bar is 100 x 35 and its fill runs over inset columns 2..97, which is 96 wide; 45 %
// of 96 is 43.2, giving 43 blue columns, 2..44.
TEST_F(ProgressBar, FortyFivePercentFillsColumns2To44)
{
    bar.SetPosition(45);
    const QImage image = Shot();
    ASSERT_EQ(image.size(), QSize(100, 35));
    // Row 3 is checked because the text is drawn lower down and would change these pixels.
    const int y = 3;  // above the text
    for (int x = 2; x <= 44; ++x)
        EXPECT_EQ(image.pixelColor(x, y), kBlue) << x;
    for (int x = 45; x <= 97; ++x)
        EXPECT_EQ(image.pixelColor(x, y), kWhite) << x;
    // The sunken frame: shadow and highlight outside, black and highlight inside.
    const QRgb shadow = bar.palette().color(QPalette::Dark).rgb();
    const QRgb highlight = bar.palette().color(QPalette::Light).rgb();
    // Columns and rows 0 and 99/34 hold the outer bevel; 1 and 98/33 hold the inner one.
    EXPECT_EQ(image.pixel(0, 10), shadow);
    EXPECT_EQ(image.pixel(10, 0), shadow);
    EXPECT_EQ(image.pixel(99, 10), highlight);
    EXPECT_EQ(image.pixel(10, 34), highlight);
    EXPECT_EQ(image.pixelColor(1, 10), kBlack);
    EXPECT_EQ(image.pixelColor(10, 1), kBlack);
    EXPECT_EQ(image.pixel(98, 10), highlight);
    EXPECT_EQ(image.pixel(10, 33), highlight);
    EXPECT_EQ(bar.GetPosition(), 45);
    // With no statement, the text starts with the space that would follow it.
    EXPECT_EQ(bar.ProgressText(), QStringLiteral(" %45"));
}

TEST_F(ProgressBar, TextInvertsWhateverLiesUnderIt)
{
    bar.SetStatement(QStringLiteral("Aktarılıyor"));
    bar.SetPosition(50);
    const QImage image = Shot();
    // Inside the frame, only four colours may appear; more than ten of each inverted colour shows
    // that the text straddles the fill edge at 50 %.
    int yellow = 0, black = 0;
    for (int y = 2; y < 33; ++y)
        for (int x = 2; x < 98; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == kYellow)
                ++yellow;  // letters over the blue part
            else if (c == kBlack)
                ++black;  // letters over the white part
            else
                EXPECT_TRUE(c == kBlue || c == kWhite) << x << "," << y;
        }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(black, 10);
}

TEST_F(ProgressBar, HandlerThatEmptiesTheTextLeavesTheBarPlain)
{
    // The handler gets the text by reference, so emptying it must leave nothing drawn over the
    // fill.
    bar.OnProgressChangeText = [](QObject*, QString& text) { text.clear(); };
    bar.SetPosition(50);
    const QImage image = Shot();
    for (int y = 2; y < 33; ++y)
        for (int x = 2; x < 98; ++x) {
            const QColor c = image.pixelColor(x, y);
            ASSERT_TRUE(c == kBlue || c == kWhite) << x << "," << y;
        }
}

TEST_F(ProgressBar, TextTable)
{
    struct Case {
        QString statement;
        bool showPosition;
        double max, position;
        QString text;
    };
    // The shown position is the rounded value over the maximum, and the percent comes from the
    // exact one: 2.5 of 10 gives "(2/10)" but "%25".
    const Case cases[] = {
        {QStringLiteral("Aktarılıyor"), true, 10, 3, QStringLiteral("Aktarılıyor (3/10) %30")},
        {QString(), false, 100, 45, QStringLiteral(" %45")},
        {QString(), true, 10, 2.5, QStringLiteral(" (2/10) %25")},  // 2.5 rounds to the even 2
        {QString(), true, 10, 3.5, QStringLiteral(" (4/10) %35")},
        {QStringLiteral("x"), false, 0, 5, QStringLiteral("x %0")},  // no maximum: 0 %
    };
    for (const Case& c : cases) {
        TKVProgress b;
        b.SetStatement(c.statement);
        b.SetShowPosition(c.showPosition);
        b.SetMax(c.max);
        b.SetPosition(c.position);
        // ProgressText is read only after a grab has painted the bar once.
        b.grab();
        EXPECT_EQ(b.ProgressText(), c.text);
    }
}

TEST_F(ProgressBar, MaxZeroShowsNoFill)
{
    // A separate bar keeps the fixture's paint counter out of this test.
    TKVProgress other;
    other.SetShowText(false);
    other.SetMax(50);
    other.SetPosition(40);
    other.SetMax(0);  // the stored position stays, the bar shows 0 %
    const QImage image = other.grab().toImage();
    for (int x = 2; x < 98; ++x)
        EXPECT_EQ(image.pixelColor(x, 3), kWhite) << x;
    // GetPosition follows what is shown, 0 with no maximum.
    EXPECT_EQ(other.GetPosition(), 0);
}

TEST_F(ProgressBar, PositionWritesPaintAtOnceAndRejectOutOfRange)
{
    // The paint is counted before any event loop turn.
    bar.SetPosition(30);
    EXPECT_EQ(counter.paints, 1);  // synchronous paint, no event loop turn
    bar.SetPosition(30);
    EXPECT_EQ(counter.paints, 1);  // same value: nothing at all
    // The maximum is 100 here, so 150 is not stored but still repaints; -1 is refused with no
    // paint at all.
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 30);  // above Max: kept, but painted
    EXPECT_EQ(counter.paints, 2);
    bar.SetPosition(-1);
    EXPECT_EQ(bar.Position(), 30);
    EXPECT_EQ(counter.paints, 2);
    // A negative minimum is clamped to 0.
    bar.SetMin(-5);
    EXPECT_EQ(bar.Min(), 0);
}

TEST_F(ProgressBar, OrientationResetsPositionAndGrowsFromTheBottom)
{
    // Switching to kvHorizontal resets the position to 0, and from then on the fill grows upward
    // from the bottom rows.
    bar.SetPosition(40);
    bar.SetOriention(TKVProgress::kvHorizontal);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetShowText(false);
    bar.SetPosition(50);
    const QImage image = Shot();
    // Inset rows 2..32 (31 rows); p = 15.5 rounds to 16: rows 17..32 blue.
    EXPECT_EQ(image.pixelColor(50, 16), kWhite);
    EXPECT_EQ(image.pixelColor(50, 17), kBlue);
    EXPECT_EQ(image.pixelColor(50, 32), kBlue);
    EXPECT_EQ(image.pixelColor(2, 32), kBlue);
    EXPECT_EQ(image.pixelColor(97, 32), kBlue);
}

TEST_F(ProgressBar, FlatFrameAndNoFrame)
{
    // With Ctl3D off, the frame is one black pixel, so at 100 % the fill reaches columns 1 and 98;
    // bsNone then removes the frame, and the fill covers the whole 100 x 35.
    bar.SetShowText(false);
    bar.SetCtl3D(false);
    bar.SetPosition(100);
    QImage image = Shot();
    EXPECT_EQ(image.pixelColor(0, 10), kBlack);
    EXPECT_EQ(image.pixelColor(99, 10), kBlack);
    EXPECT_EQ(image.pixelColor(1, 10), kBlue);
    EXPECT_EQ(image.pixelColor(98, 10), kBlue);
    bar.SetBorderStyle(TKVProgress::bsNone);
    image = Shot();
    EXPECT_EQ(image.pixelColor(0, 0), kBlue);
    EXPECT_EQ(image.pixelColor(99, 34), kBlue);
}

TEST_F(ProgressBar, ImagesStretchUnlessOneIsEmpty)
{
    // Both pictures are needed for picture mode; with both set, the fore picture is stretched over
    // the filled part and the back one over the rest.
    QImage back(50, 10, QImage::Format_RGB32);
    back.fill(Qt::red);
    QImage fore(50, 10, QImage::Format_RGB32);
    fore.fill(Qt::green);
    bar.SetShowText(false);
    bar.SetBackImage(back);
    bar.SetForeImage(QImage());  // one empty picture: colour mode
    bar.SetPosition(50);
    EXPECT_EQ(Shot().pixelColor(10, 10), kBlue);
    EXPECT_EQ(Shot().pixelColor(80, 10), kWhite);

    bar.SetForeImage(fore);
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(80, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(49, 20), QColor(Qt::green));  // r = 48: columns 2..49
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::red));
}

TEST_F(ProgressBar, UpwardBarLaysTheBackPictureOverTheForeOne)
{
    QImage back(50, 10, QImage::Format_RGB32);
    back.fill(Qt::red);
    // These white columns of the back picture let the fore picture show through after stretching.
    for (int x = 0; x < 10; ++x)  // white is see-through
        for (int y = 0; y < 10; ++y)
            back.setPixelColor(x, y, Qt::white);
    QImage fore(50, 10, QImage::Format_RGB32);
    fore.fill(Qt::green);
    bar.SetShowText(false);
    bar.SetBackImage(back);
    bar.SetForeImage(fore);
    bar.SetOriention(TKVProgress::kvHorizontal);
    bar.SetPosition(50);
    const QImage image = Shot();
    // Inset rows 2..32; r = 16: the back picture covers rows 2..16, the fore one shows below.
    EXPECT_EQ(image.pixelColor(60, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 16), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 17), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(60, 32), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(4, 10), QColor(Qt::green));  // through the white part of the back picture
}

TEST_F(ProgressBar, AboutIsFixed)
{
    // Writes to About are ignored; the property always reads the same fixed text.
    bar.setProperty("About", QStringLiteral("x"));
    EXPECT_EQ(bar.property("About").toString(), QStringLiteral("s1.03"));
}

}  // namespace
