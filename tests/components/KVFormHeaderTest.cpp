// The title bar: its drawing read back from pixels, its setters, events and references.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SkinManager.h"

namespace {

QImage Grab(TKVFormHeader& bar) { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
constexpr QRgb rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFF; }

// A 32 x 32 list whose pictures are single solid colours, easy to find in the grab.
TImageList* SolidList(QObject* owner, std::initializer_list<QColor> colours)
{
    auto* list = new TImageList(32, 32, owner);
    for (const QColor& c : colours) {
        QPixmap p(32, 32);
        p.fill(c);
        list->Add(p);
    }
    return list;
}

struct Bar {
    QWidget host;
    TKVFormHeader* bar;
    explicit Bar(int width = 300, int height = 51)
    {
        host.resize(width, 200);
        bar = new TKVFormHeader(&host);
        bar->resize(width, height);
    }
};

}  // namespace

TEST(KVFormHeader, CreateSetsTheDesignDefaults)
{
    Bar b;
    TKVFormHeader& h = *b.bar;
    EXPECT_EQ(h.StartColor(), QColor(99, 147, 206));
    EXPECT_EQ(h.EndColor(), QColor(229, 239, 255));
    EXPECT_EQ(h.Title(), QString());
    EXPECT_EQ(h.Caption(), QStringLiteral(" "));
    EXPECT_EQ(h.BevelOuter(), TPanel::TBevelCut::bvLowered);
    EXPECT_EQ(h.BevelWidth(), 2);
    EXPECT_EQ(h.Align(), TPanel::TAlign::alTop);
    EXPECT_EQ(h.ImageIndex(), -1);
    EXPECT_TRUE(h.TitleFont().bold());
    EXPECT_EQ(h.TitleFontColor(), QColor(Qt::white));
    EXPECT_EQ(h.About(), QStringLiteral("s1.02"));
    h.SetAbout(QStringLiteral("x"));
    EXPECT_EQ(h.property("About").toString(), QStringLiteral("s1.02"));
    EXPECT_FALSE(h.GetTanim().isEmpty());
    TKVFormHeader fresh;
    EXPECT_EQ(fresh.height(), 30);
    // Aligned to the top: it follows its parent's width.
    b.host.resize(420, 200);
    b.host.show();
    EXPECT_EQ(h.geometry(), QRect(0, 0, 420, 51));
    b.host.resize(380, 200);
    EXPECT_EQ(h.geometry(), QRect(0, 0, 380, 51));
}

TEST(KVFormHeader, GradientBandsFollowTheFiftyColourFill)
{
    // 300 wide: the gradient rectangle is x 1..301 (301 wide), n = 50 bands of 6, 1 pixel left over.
    Bar b(300, 51);
    b.bar->SetStartColor(QColor(0, 0, 0));
    b.bar->SetEndColor(QColor(245, 98, 49));
    const QImage img = Grab(*b.bar);
    auto band = [](int i, int diff) { return MulDiv(i, diff, 49); };
    for (int i : {7, 20, 33, 49}) {  // bands clear of the title, bullet and picture area
        const int x = 1 + i * 6 + 3;
        if (x >= 300)
            continue;
        EXPECT_EQ(Rgb(img, x, 46), rgb(band(i, 245), band(i, 98), band(i, 49))) << "band " << i;
    }
    // The band edges: x = 1 + 6i starts band i.
    EXPECT_EQ(Rgb(img, 1 + 6 * 10, 46), rgb(band(10, 245), band(10, 98), band(10, 49)));
    EXPECT_EQ(Rgb(img, 6 * 10, 46), rgb(band(9, 245), band(9, 98), band(9, 49)));
    // The gradient stops two rows above the bottom: the lowered bevel shows there.
    EXPECT_NE(Rgb(img, 150, 49), Rgb(img, 150, 46));
}

TEST(KVFormHeader, NarrowBarGetsOneBandPerPixel)
{
    // 30 wide: the rectangle is 31 wide, so n = 31 bands of one pixel, the last in the end colour.
    Bar b(30, 51);
    b.bar->SetStartColor(QColor(0, 0, 0));
    b.bar->SetEndColor(QColor(0, 0, 240));
    b.bar->SetTitle(QString());
    const QImage img = Grab(*b.bar);
    for (int x : {2, 5, 10, 13, 29}) {
        const int i = x - 1;
        EXPECT_EQ(Rgb(img, x, 46), rgb(0, 0, MulDiv(i, 240, 30))) << "x " << x;
    }
}

TEST(KVFormHeader, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    for (const Case& k : {Case{1, 1, 2, 1}, Case{1, -1, 2, -1}, Case{3, 10, 4, 8}, Case{7, 130, 49, 19},
                          Case{5, -130, 49, -13}, Case{2, 3, 0, -1}})
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(KVFormHeader, BulletOrPictureAtTheLeft)
{
    Bar b(300, 51);
    b.bar->SetEndColor(QColor(10, 200, 30));
    // No image list: a 20 x 20 circle from (15, 15) to (35, 35) in the end colour.
    QImage img = Grab(*b.bar);
    EXPECT_EQ(Rgb(img, 25, 25), rgb(10, 200, 30));
    EXPECT_EQ(Rgb(img, 17, 25), rgb(10, 200, 30));
    EXPECT_EQ(Rgb(img, 25, 15), rgb(0, 0, 0));  // outline in the canvas pen
    EXPECT_NE(Rgb(img, 25, 13), rgb(10, 200, 30));
    EXPECT_NE(Rgb(img, 12, 25), rgb(10, 200, 30));

    // A 32-pixel list with an index: the picture at (5, 9).
    TImageList* list = SolidList(&b.host, {QColor(200, 0, 200), QColor(250, 250, 0)});
    b.bar->SetImageList(list);
    b.bar->SetImageIndex(1);
    img = Grab(*b.bar);
    EXPECT_EQ(Rgb(img, 5, 9), rgb(250, 250, 0));
    EXPECT_EQ(Rgb(img, 36, 40), rgb(250, 250, 0));
    EXPECT_NE(Rgb(img, 4, 9), rgb(250, 250, 0));
    EXPECT_NE(Rgb(img, 5, 8), rgb(250, 250, 0));

    // Index -1 with a list: the bullet again.
    b.bar->SetImageIndex(-1);
    img = Grab(*b.bar);
    EXPECT_EQ(Rgb(img, 25, 25), rgb(10, 200, 30));

    // Freeing the list clears the reference; the bullet is drawn, nothing dangles.
    b.bar->SetImageIndex(0);
    delete list;
    EXPECT_EQ(b.bar->ImageList(), nullptr);
    img = Grab(*b.bar);
    EXPECT_EQ(Rgb(img, 25, 25), rgb(10, 200, 30));
}

TEST(KVFormHeader, TitleIsDrawnFromXFortyInTheTitleFontColour)
{
    Bar b(300, 51);
    b.bar->SetStartColor(QColor(0, 0, 0));
    b.bar->SetEndColor(QColor(0, 0, 0));
    b.bar->SetTitleFontColor(QColor(255, 255, 255));
    b.bar->SetTitle(QStringLiteral("WWWW"));
    const QImage img = Grab(*b.bar);
    int firstX = -1, minY = 1000, maxY = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 2; y < 48; ++y)
            if (qRed(img.pixel(x, y)) > 128 && qBlue(img.pixel(x, y)) > 128 && x > 36) {
                if (firstX < 0 || x < firstX)
                    firstX = x;
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(firstX, 0);
    EXPECT_GE(firstX, 40);
    EXPECT_LE(firstX, 43);
    // Vertically centred in the bar by the height of an "A".
    EXPECT_NEAR((minY + maxY) / 2.0, 25.0, 5.0);
}

TEST(KVFormHeader, ActiveSkinDrawsNoGradientAndGivesItsFontColour)
{
    Bar b(300, 51);
    b.bar->SetStartColor(QColor(255, 0, 0));
    b.bar->SetEndColor(QColor(255, 0, 0));
    b.bar->Loaded();
    {
        TsSkinManager manager;
        manager.SetSkinName(TsSkinManager::InternalSkin);
        ASSERT_TRUE(TsSkinManager::SkinActive());
        const QImage img = Grab(*b.bar);
        EXPECT_NE(Rgb(img, 200, 40), rgb(255, 0, 0));
        // The skin's toolbar font colour replaces the title colour for good.
        EXPECT_EQ(b.bar->TitleFontColor(), QColor(36, 44, 53));
        EXPECT_EQ(Rgb(img, 25, 25), rgb(255, 0, 0));  // the bullet is still drawn
    }
    EXPECT_EQ(Rgb(Grab(*b.bar), 200, 40), rgb(255, 0, 0));
    EXPECT_EQ(b.bar->TitleFontColor(), QColor(36, 44, 53));
}

TEST(KVFormHeader, LoadedFixesTheSkinSection)
{
    TKVFormHeader h;
    h.SkinSection = QStringLiteral("PANEL");
    h.Loaded();
    EXPECT_EQ(h.SkinSection, QStringLiteral("TOOLBAR"));
}

TEST(KVFormHeader, SettersChangeOnlyOnADifferentValueAndFireTheirEvents)
{
    TKVFormHeader h;
    int titles = 0, indexes = 0;
    h.OnTitleChange = [&](QObject* s) {
        EXPECT_EQ(s, &h);
        ++titles;
    };
    h.OnImageIndexChange = [&](QObject* s) {
        EXPECT_EQ(s, &h);
        ++indexes;
    };
    h.SetTitle(QStringLiteral("Tabulix"));
    h.SetTitle(QStringLiteral("Tabulix"));
    EXPECT_EQ(titles, 1);
    h.SetTitle(QStringLiteral("TABULIX"));  // case counts
    EXPECT_EQ(titles, 2);
    h.SetImageIndex(4);
    h.SetImageIndex(4);
    EXPECT_EQ(indexes, 1);
}

TEST(KVFormHeader, MenuItemIsMirroredAndMayBeFreedFirst)
{
    QWidget host;
    auto* h = new TKVFormHeader(&host);
    h->resize(300, 51);
    TImageList* list = SolidList(&host, {Qt::red, Qt::green, Qt::blue, QColor(250, 250, 0), Qt::cyan});
    h->SetImageList(list);
    int titles = 0, indexes = 0;
    h->OnTitleChange = [&](QObject*) { ++titles; };
    h->OnImageIndexChange = [&](QObject*) { ++indexes; };

    auto* item = new QAction(QStringLiteral("&Program && Sürüm"));
    item->setProperty("ImageIndex", 3);
    h->SetMenuItem(item);
    EXPECT_EQ(h->Title(), QStringLiteral("Program  Sürüm"));
    EXPECT_EQ(h->ImageIndex(), 3);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(indexes, 1);

    // Painting follows the item's own index while it is assigned.
    item->setProperty("ImageIndex", 4);
    EXPECT_EQ(h->grab().toImage().pixel(10, 20) & 0xFFFFFF, QColor(Qt::cyan).rgb() & 0xFFFFFF);

    // Freed first: the reference clears, the title and index stay, painting still works.
    delete item;
    EXPECT_EQ(h->MenuItem(), nullptr);
    EXPECT_EQ(h->Title(), QStringLiteral("Program  Sürüm"));
    EXPECT_EQ(h->ImageIndex(), 3);
    EXPECT_EQ(h->grab().toImage().pixel(10, 20) & 0xFFFFFF, rgb(250, 250, 0));

    // Setting nil keeps the last title and index.
    QAction other(QStringLiteral("Diğer"));
    h->SetMenuItem(&other);
    h->SetMenuItem(nullptr);
    EXPECT_EQ(h->Title(), QStringLiteral("Diğer"));
    EXPECT_EQ(h->ImageIndex(), -1);  // an item with no picture has index -1
}

TEST(KVFormHeader, AssignComponentCopiesColoursAndOptionallyTheImages)
{
    QWidget host;
    auto* source = new TKVFormHeader(&host);
    auto* target = new TKVFormHeader(&host);
    auto* list = SolidList(&host, {Qt::red, Qt::green});
    source->SetStartColor(Qt::black);
    source->SetEndColor(Qt::gray);
    source->SetTitleFontColor(Qt::yellow);
    source->SetImageList(list);
    source->SetImageIndex(1);
    int indexes = 0;
    target->OnImageIndexChange = [&](QObject*) { ++indexes; };

    target->AssignComponent(source, false);
    EXPECT_EQ(target->StartColor(), QColor(Qt::black));
    EXPECT_EQ(target->EndColor(), QColor(Qt::gray));
    EXPECT_EQ(target->TitleFontColor(), QColor(Qt::yellow));
    EXPECT_EQ(target->ImageList(), nullptr);

    target->AssignComponent(source, true);
    EXPECT_EQ(target->ImageList(), list);
    EXPECT_EQ(target->ImageIndex(), 1);
    EXPECT_EQ(indexes, 0);
    // A list taken this way is watched as well: freeing it is harmless.
    delete list;
    EXPECT_EQ(target->ImageList(), nullptr);
    EXPECT_FALSE(target->grab().isNull());
}

// A host stacks the bar over its content in a layout and gives it no size: the bar takes its own
// 30 pixels, the full width in a column, and in a row at least its title's width beside its
// neighbour, whom it leaves uncovered.
TEST(KVFormHeader, HostLayoutGivesTheBarItsThirtyPixels)
{
    for (const bool inRow : {false, true}) {
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* bar = new TKVFormHeader;
        bar->SetTitle(QStringLiteral("Stok Kartları"));
        auto* neighbour = new QPushButton(QStringLiteral("Yenile"));
        if (inRow) {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(bar);
            row->addWidget(neighbour);
            row->addStretch(1);
            column->addLayout(row);
        } else {
            column->addWidget(neighbour);
            column->addWidget(bar);
        }
        column->addWidget(new QTextEdit, 1);
        host.resize(500, 300);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_EQ(bar->height(), 30) << inRow;
        const int titleEnd = 40 + QFontMetrics(bar->TitleFont()).horizontalAdvance(bar->Title());
        EXPECT_GE(bar->width(), inRow ? titleEnd : 500) << inRow;
        EXPECT_FALSE(bar->geometry().intersects(neighbour->geometry())) << inRow;
        // A host's resize keeps both where the layout put them.
        const QRect placed = bar->geometry();
        host.resize(520, 300);
        QTest::qWait(10);
        EXPECT_FALSE(bar->geometry().intersects(neighbour->geometry())) << inRow;
        EXPECT_EQ(bar->geometry().topLeft(), placed.topLeft()) << inRow;
        host.resize(500, 300);
        QTest::qWait(10);
        // What a person sees: the gradient's start colour at the left and the bullet in the end colour.
        const QImage seen = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Rgb(seen, 3, 15), rgb(99, 147, 206)) << inRow;
        EXPECT_EQ(Rgb(seen, 25, 15), rgb(229, 239, 255)) << inRow;
        // A squeezed host keeps the strip whole.
        host.resize(300, 60);
        QTest::qWait(10);
        EXPECT_EQ(bar->height(), 30) << inRow;
    }
}
