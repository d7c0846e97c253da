// The small stand-ins for the skin pack's controls: what a person sees of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/ui/BalloonHint.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ScreenCursors.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TsBitBtn.h"

// Each of the 16 pictures is 32x32 and must have more than 60 of its 1024 pixels with any alpha.
// Indices outside 0..15 give a null pixmap.
TEST(PlatformUiSmoke, Image3232HoldsSixteenDistinctPictures)
{
    QObject owner;
    TImageList* list = platform::CreateImage3232(&owner);
    ASSERT_EQ(list->Count(), 16);
    QSet<QByteArray> seen;
    for (int i = 0; i < 16; ++i) {
        const QImage img = list->Pixmap(i).toImage();
        EXPECT_EQ(img.size(), QSize(32, 32)) << i;
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                painted += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(painted, 60) << "picture " << i << " is almost empty";
        // The raw pixel bytes are the set key, so two pictures that match pixel for pixel become
        // one entry and make the count below 16.
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 16);
    EXPECT_TRUE(list->Pixmap(16).isNull());
    EXPECT_TRUE(list->Pixmap(-1).isNull());
}

// Pictures added to be drawn are drawn when first asked for, once; their icons ask only when painted,
// and an icon whose list is gone paints nothing.
TEST(PlatformUiSmoke, DrawnPicturesAreDrawnWhenFirstShown)
{
    int drawn = 0;
    auto list = std::make_unique<TImageList>(16, 16);
    const int index = list->AddDrawn([&] {
        ++drawn;
        QPixmap p(32, 32);
        p.fill(Qt::red);
        return p;
    });
    const QIcon icon = list->Icon(index);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(drawn, 0);
    // Painting the icon at 16x16 is the first request for the picture; its red fill shows at the
    // middle pixel.
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // The drawer made 32x32, but the list returns its own 16x16 size. The drawn count of 1 that
    // follows shows that this request reused the picture drawn for the icon.
    EXPECT_EQ(list->Pixmap(index).size(), QSize(16, 16));
    EXPECT_EQ(drawn, 1);

    const QIcon orphan = list->Icon(list->AddDrawn([] { return QPixmap(16, 16); }));
    // Destroying the list leaves the orphan icon without a source, so it paints a null pixmap.
    list.reset();
    EXPECT_TRUE(orphan.pixmap(16, 16).isNull());
}

TEST(PlatformUiSmoke, ShapeAndPanelPaintTheirColours)
{
    TShape shape;
    shape.resize(20, 10);
    shape.SetBrushColor(QColor(0, 0, 160));
    shape.SetPenColor(QColor(0, 191, 0));
    const QImage s = shape.grab().toImage();
    // On a 20x10 shape the brush fills the middle, while the pen covers the outermost pixels, both
    // the top-left corner and the bottom-right corner.
    EXPECT_EQ(s.pixelColor(10, 5), QColor(0, 0, 160));
    EXPECT_EQ(s.pixelColor(0, 0), QColor(0, 191, 0));
    EXPECT_EQ(s.pixelColor(19, 9), QColor(0, 191, 0));

    TPanel panel;
    panel.resize(60, 25);
    panel.SetColor(QColor(255, 106, 255));
    panel.SetCaption(QStringLiteral("YAPAY"));
    panel.SetFontColor(Qt::white);
    const QImage p = panel.grab().toImage();
    EXPECT_EQ(p.pixelColor(4, 4), QColor(255, 106, 255));
    int white = 0;
    // Row 12 lies about halfway down the 25-pixel panel. Pixels with lightness above 240 there can
    // only come from the white caption, since the fill is the pink set above.
    for (int x = 10; x < 50; ++x)
        white += p.pixelColor(x, 12).lightness() > 240;
    EXPECT_GT(white, 0);  // the caption is drawn
}

TEST(PlatformUiSmoke, SkinnedPanelPaintsTheSkinUnlessItKeepsItsOwnColour)
{
    TsPanel panel;
    panel.resize(60, 25);
    panel.SetColor(QColor(54, 184, 254));
    EXPECT_EQ(panel.grab().toImage().pixelColor(30, 12), QColor(54, 184, 254));  // no skin
    // The skin applies only while a manager with a skin exists. Without one, the panel keeps its
    // own colour; setting CustomColor brings that colour back even under the skin.
    TsSkinManager manager;
    manager.SetSkinName(TsSkinManager::InternalSkin);
    EXPECT_NE(panel.grab().toImage().pixelColor(30, 12), QColor(54, 184, 254));
    panel.CustomColor = true;
    EXPECT_EQ(panel.grab().toImage().pixelColor(30, 12), QColor(54, 184, 254));
}

// A style-sheet skin lists its folder's sheets (extension in any case, in name order) and, while in
// force, keeps the application's style through later changes: a new style re-polishes every widget.
TEST(PlatformUiSmoke, StyleSheetSkinKeepsTheApplicationStyleWhileInForce)
{
    QTemporaryDir skins;
    // c.txt has the wrong extension and must not be listed; b.QSS counts despite its upper-case
    // extension.
    for (const char* name : {"b.QSS", "A.qss", "c.txt"}) {
        QFile sheet(skins.filePath(name));
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("QPushButton { color: rgb(0, 0, 200); }");
    }
    TsSkinManager manager;
    manager.SetSkinDirectory(skins.path());
    // Internal skins come first in the list, so they are cut off to compare only the folder's
    // sheets.
    EXPECT_EQ(manager.GetSkinNames().mid(TsSkinManager::InternalSkins().size()), QStringList({"A", "b"}));
    // Lower-case "a" still selects A.qss, and that sheet's text becomes the application's style
    // sheet.
    manager.SetSkinName("a");
    ASSERT_EQ(qApp->styleSheet(), "QPushButton { color: rgb(0, 0, 200); }");
    const QStyle* style = QApplication::style();
    manager.SetHueOffset(40);
    manager.SetSkinName("B");
    // The QStyle object stays the same one after a hue change and a switch to another sheet.
    EXPECT_EQ(QApplication::style(), style);
    manager.SetSkinName(TsSkinManager::InternalSkin);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST(PlatformUiSmoke, BitBtnShowsTwoLinesInItsOwnColourUnlessTheSkinTakesIt)
{
    TsBitBtn b;
    b.resize(35, 35);
    // The caption keeps its "\r\n", while the button's own text gets just "\n" so that it shows as
    // two lines.
    b.SetCaption(QStringLiteral("26\r\nFe"));
    EXPECT_EQ(b.Caption(), QStringLiteral("26\r\nFe"));
    EXPECT_EQ(b.text(), QStringLiteral("26\nFe"));
    b.SetFontColor(QColor(0, 0, 255));
    EXPECT_EQ(b.PaintedFontColor(), QColor(0, 0, 255));
    TsSkinManager manager;
    manager.SetSkinName(TsSkinManager::InternalSkin);
    EXPECT_NE(b.PaintedFontColor(), QColor(0, 0, 255));
    b.CustomFont = true;
    EXPECT_EQ(b.PaintedFontColor(), QColor(0, 0, 255));
    const QImage img = b.grab().toImage();
    int blueRows = 0;
    for (int y = 0; y < 35; ++y) {
        bool blue = false;
        for (int x = 0; x < 35; ++x) {
            const QColor c = img.pixelColor(x, y);
            // A pixel counts as blue when its blue part is above 180 and its red and green parts
            // are below 120.
            blue |= c.blue() > 180 && c.red() < 120 && c.green() < 120;
        }
        blueRows += blue;
    }
    // At least 12 of the 35 rows hold blue pixels, which takes two lines of text, not one.
    EXPECT_GE(blueRows, 12);  // two lines of text
}

TEST(PlatformUiSmoke, BalloonShowsHeaderAndTextAndHides)
{
    QWidget anchor;
    anchor.resize(50, 20);
    anchor.show();
    TJvBalloonHint hint;
    // The 50 given here must end the showing well within the 2000 ms that the last check waits for
    // the hint to hide.
    hint.ActivateHint(&anchor, QStringLiteral("Kaydedildi."), QStringLiteral("Bilgi"), 50);
    EXPECT_TRUE(hint.IsShowing());
    EXPECT_EQ(hint.Header(), QStringLiteral("Bilgi"));
    EXPECT_EQ(hint.Text(), QStringLiteral("Kaydedildi."));
    EXPECT_GT(hint.Window()->width(), 40);
    QTRY_VERIFY_WITH_TIMEOUT(!hint.IsShowing(), 2000);
}

TEST(PlatformUiSmoke, WindowsFontsResolve)
{
    const QFont f = platform::WindowsFont(QStringLiteral("Tahoma"), 13, true);
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_TRUE(QFontInfo(f).bold());
    const QString family = QFontInfo(f).family();
    // Either Tahoma itself or the DejaVu Sans fallback is accepted; an unknown family always falls
    // back to DejaVu Sans.
    EXPECT_TRUE(family == QLatin1String("Tahoma") || family == QLatin1String("DejaVu Sans")) << family.toStdString();
    EXPECT_EQ(QFontInfo(platform::WindowsFont(QStringLiteral("No Such Font"), 11)).family(),
              QStringLiteral("DejaVu Sans"));
}

TEST(PlatformUiSmoke, CursorFilesLoadOnlyWhenTheyAreCursors)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("crs.ani");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a cursor at all, just text");
    f.close();
    // A file holding only text and a file that does not exist both give no cursor.
    EXPECT_FALSE(platform::LoadCursorFile(junk).has_value());
    EXPECT_FALSE(platform::LoadCursorFile(dir.filePath("missing")).has_value());

    // Slot 7 holds the set cursor until it is removed; after that, asking for it gives the arrow
    // cursor.
    platform::SetScreenCursor(7, QCursor(Qt::WaitCursor));
    EXPECT_TRUE(platform::HasScreenCursor(7));
    EXPECT_EQ(platform::ScreenCursor(7).shape(), Qt::WaitCursor);
    platform::RemoveScreenCursor(7);
    EXPECT_EQ(platform::ScreenCursor(7).shape(), Qt::ArrowCursor);
}
