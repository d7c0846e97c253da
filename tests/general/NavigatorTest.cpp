// Navigators dressed from the service component's templates, and bound to a dataset.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "general/KvGenelU.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TsDBNavigator.h"

namespace {

// Two template navigators, 16 and 32 pixels high, each with twelve blank pictures and its own set
// of captions, are handed to Init so that NavigatorResimAktar has something to copy from.
struct Templates {
    TImageList images16{16, 16};
    TImageList images32{32, 32};
    TsDBNavigator nav16;
    TsDBNavigator nav32;
    TKvGenelCmp kv;

    Templates()
    {
        for (int i = 0; i < 12; ++i) {
            images16.Add(QPixmap(16, 16));
            images32.Add(QPixmap(32, 32));
        }
        nav16.SetImages(&images16);
        // Only the small template gets a first image index, hints and a caption, so a copy taken
        // from it can be recognised.
        nav16.SetFirstImageIndex(2);
        nav16.SetHints({"İlk", "Önceki"});
        nav16.Caption = "küçük";
        nav32.SetImages(&images32);
        nav32.Caption = "büyük";
        for (int i = 0; i < TsDBNavigator::ButtonCount; ++i) {
            nav16.Button(i)->SetCaption(QString("k%1").arg(i));
            nav32.Button(i)->SetCaption(QString("B%1").arg(i));
        }
        // The small template goes third and the large one fourth.
        kv.Init(nullptr, nullptr, &nav16, &nav32, nullptr, nullptr, nullptr, true);
    }
};

}  // namespace

TEST(Navigator, TakesTheTemplateOfItsHeight)
{
    Templates t;
    // Init translates the 32-pixel template's captions.
    EXPECT_EQ(t.nav32.Button(4)->Caption(), "Ekle");
    struct Case {
        int height;
        const char* caption;
        QString firstButton;
    };
    // Heights below 32 take the small template; 32 and above take the large one, whose B0 caption
    // Init replaced with İlk Kayıt.
    for (const Case& c : {Case{20, "küçük", "k0"}, Case{32, "büyük", "İlk Kayıt"}, Case{40, "büyük", "İlk Kayıt"}}) {
        TsDBNavigator nav;
        nav.resize(400, c.height);
        // The first button is made bold beforehand to show that the copy resets its font to
        // normal.
        QFont bold = nav.Button(0)->font();
        bold.setBold(true);
        nav.Button(0)->setFont(bold);
        t.kv.NavigatorResimAktar(&nav);
        EXPECT_EQ(nav.Caption, c.caption) << c.height;
        EXPECT_EQ(nav.Button(0)->Caption(), c.firstButton) << c.height;
        EXPECT_FALSE(nav.Button(0)->font().bold());
    }
    TsDBNavigator small;
    small.resize(300, 20);
    t.kv.NavigatorResimAktar(&small);
    // The navigator points at the template's own image list and takes over its first image index
    // and hints.
    EXPECT_EQ(small.Images(), &t.images16);
    EXPECT_EQ(small.FirstImageIndex(), 2);
    EXPECT_EQ(small.Button(1)->toolTip(), "Önceki");
}

// A host stacks a navigator over its content in a layout: the buttons show the template's pictures at
// their own size (32 pixels for a 40-pixel navigator), never scaled down to the tool buttons' 16.
TEST(Navigator, ButtonsTakeTheirPicturesSizeInAHostLayout)
{
    TImageList red16(16, 16), red32(32, 32);
    for (TImageList* list : {&red16, &red32}) {
        QPixmap p(list->Width(), list->Height());
        p.fill(Qt::red);
        for (int i = 0; i < 12; ++i)
            list->Add(p);
    }
    TsDBNavigator nav16, nav32;
    nav16.SetImages(&red16);
    nav32.SetImages(&red32);
    TKvGenelCmp kv;
    kv.Init(nullptr, nullptr, &nav16, &nav32, nullptr, nullptr, nullptr, true);
    for (const int height : {20, 40}) {
        // This uses the same threshold as the template choice: a navigator under 32 pixels high
        // gets 16-pixel pictures.
        const int picture = height < 32 ? 16 : 32;
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* nav = new TsDBNavigator;
        nav->resize(400, height);
        kv.NavigatorResimAktar(nav);
        layout->addWidget(nav);
        // The text edit takes the stretch, so the layout could squeeze the navigator; its height
        // and every button must still fit a whole picture.
        layout->addWidget(new QTextEdit, 1);
        host.resize(500, 300);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_GE(nav->height(), picture) << height;
        for (int i = 0; i < TsDBNavigator::ButtonCount; ++i) {
            TsSpeedButton* button = nav->Button(i);
            EXPECT_EQ(button->iconSize(), QSize(picture, picture)) << height << " " << i;
            EXPECT_GE(button->width(), picture) << height << " " << i;
            EXPECT_GE(button->height(), picture) << height << " " << i;
        }
        // What a person sees: a whole picture's worth of its colour on the first button (greyed, as
        // the buttons are disabled without a dataset).
        TsSpeedButton* first = nav->Button(0);
        // Without a dataset the buttons are disabled, so the colour to look for is taken from the
        // icon in the mode it is drawn in, not plain red.
        const QIcon::Mode mode = first->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QColor shown =
            first->icon().pixmap(QSize(picture, picture), mode).toImage().pixelColor(picture / 2, picture / 2);
        const QImage seen = first->grab().toImage();
        int pictured = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                pictured += seen.pixelColor(x, y) == shown;
        // At least picture × picture matching pixels (256 or 1024) means the picture was drawn at
        // full size, not scaled down.
        EXPECT_GE(pictured, picture * picture) << height;
    }
}

TEST(Navigator, CaptionsShowOnlyOnWideButtons)
{
    Templates t;
    TsDBNavigator nav;
    // At 84 pixels per tenth of the width the captions stay hidden; at 90 they show without a
    // second NavigatorResimAktar call, so the choice follows resizes.
    nav.resize(10 * 84, 40);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    t.kv.NavigatorResimAktar(&nav);
    EXPECT_FALSE(nav.Button(0)->ShowCaption());
    nav.resize(10 * 90, 40);
    EXPECT_TRUE(nav.Button(0)->ShowCaption());
}

TEST(Navigator, WithoutTemplatesNothingChanges)
{
    // Without Init there are no templates: NavigatorResimAktar leaves the navigator as it was and
    // also accepts a null navigator.
    TKvGenelCmp kv;
    TsDBNavigator nav;
    nav.Button(0)->SetCaption("aynı");
    kv.NavigatorResimAktar(&nav);
    kv.NavigatorResimAktar(nullptr);
    EXPECT_EQ(nav.Button(0)->Caption(), "aynı");
}

namespace {

// Three rows: Hidrojen, Helyum, Lityum.
void FillElements(TJvMemoryData& data)
{
    data.AddFieldDef("AD", ftString, 20);
    data.CreateDataSet();
    for (const char* ad : {"Hidrojen", "Helyum", "Lityum"}) {
        data.Append();
        data.FieldByName("AD")->SetAsString(ad);
        data.Post();
    }
}

}  // namespace

TEST(Navigator, ButtonsMoveAndEditTheBoundDataSet)
{
    TJvMemoryData data;
    FillElements(data);
    data.First();
    TsDBNavigator nav;
    nav.SetDataSet(&data);
    using N = TsDBNavigator;
    // On the first row Prior is off and Next is on; Post is off while browsing.
    EXPECT_FALSE(nav.Button(N::nbPrior)->isEnabled());
    EXPECT_TRUE(nav.Button(N::nbNext)->isEnabled());
    EXPECT_FALSE(nav.Button(N::nbPost)->isEnabled());

    QTest::mouseClick(nav.Button(N::nbNext), Qt::LeftButton);
    EXPECT_EQ(data.RecNo(), 2);
    QTest::mouseClick(nav.Button(N::nbLast), Qt::LeftButton);
    EXPECT_EQ(data.FieldByName("AD")->AsString(), "Lityum");
    EXPECT_FALSE(nav.Button(N::nbNext)->isEnabled());

    QTest::mouseClick(nav.Button(N::nbEdit), Qt::LeftButton);
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_TRUE(nav.Button(N::nbPost)->isEnabled());
    // During an edit Post turns on and Delete turns off.
    EXPECT_FALSE(nav.Button(N::nbDelete)->isEnabled());
    data.FieldByName("AD")->SetAsString("Li");
    QTest::mouseClick(nav.Button(N::nbPost), Qt::LeftButton);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.FieldByName("AD")->AsString(), "Li");

    // Delete removes the current row, so three rows become two.
    QTest::mouseClick(nav.Button(N::nbDelete), Qt::LeftButton);
    EXPECT_EQ(data.RecordCount(), 2);
    // Closing the dataset disables every button.
    data.Close();
    for (int i = 0; i < N::ButtonCount; ++i)
        EXPECT_FALSE(nav.Button(i)->isEnabled()) << i;
}

// Every button runs its own action: the row it lands on (or the state it leaves) tells them apart.
TEST(Navigator, EachButtonRunsItsOwnAction)
{
    using N = TsDBNavigator;
    struct Case {
        N::TNavigateBtn button;
        int startRow;  // 0: start editing the second row
        int row;
        TDataSetState state;
    };
    // Rows are 1-based record numbers; Insert's row 0 is never compared, since the row is checked
    // only for browse states.
    const Case cases[] = {
        {N::nbFirst, 3, 1, dsBrowse},  {N::nbPrior, 3, 2, dsBrowse},   {N::nbNext, 1, 2, dsBrowse},
        {N::nbLast, 1, 3, dsBrowse},   {N::nbInsert, 2, 0, dsInsert},  {N::nbEdit, 2, 2, dsEdit},
        {N::nbCancel, 0, 2, dsBrowse}, {N::nbRefresh, 2, 2, dsBrowse},
    };
    for (const Case& c : cases) {
        TJvMemoryData data;
        FillElements(data);
        // A startRow of 0 stands for the second row put into edit with a changed name, so that
        // Cancel has something to undo.
        data.SetRecNo(c.startRow == 0 ? 2 : c.startRow);
        if (c.startRow == 0) {
            data.Edit();
            data.FieldByName("AD")->SetAsString("Değişti");
        }
        TsDBNavigator nav;
        nav.SetDataSet(&data);
        QTest::mouseClick(nav.Button(c.button), Qt::LeftButton);
        EXPECT_EQ(data.State(), c.state) << c.button;
        if (c.state == dsBrowse)
            EXPECT_EQ(data.RecNo(), c.row) << c.button;
        // Cancel must bring back the name posted for the second row.
        if (c.button == N::nbCancel)
            EXPECT_EQ(data.FieldByName("AD")->AsString(), "Helyum");
    }
}
