// The column customisation dialog over a grid with columns of the program's own: what it shows,
// moving, hiding, fonts and colours, check-all, fixed columns; "Tamam" applies, "Vazgeç" and Esc
// change nothing, and a list with no column left visible is refused. Buttons are clicked with the
// mouse (a test clock lets every click through the click guard); font and colour dialogs answer
// through a double.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "components/DBGCustomize.h"
#include "components/KVRXDBGrid.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/FontColorDialogs.h"
#include "platform/ui/TJvCalcEdit.h"
#include "tests/support/FixedClock.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/UiDoubles.h"

using testsupport::Control;

// Lets gtest print QString values as quoted text in failure messages, instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Stands in for the font and colour dialogs. With answer true, the font becomes DejaVu Serif 14
// and the colour becomes yellow, and both calls report acceptance. With answer false, both leave
// their argument untouched and report a cancel, as a user closing the dialog would.
class AnsweringFontColorDialogs : public platform::FontColorDialogs {
public:
    bool ChooseFont(QWidget*, platform::TFont& font) override
    {
        if (!answer)
            return false;
        font.Name = QStringLiteral("DejaVu Serif");
        font.Size = 14;
        return true;
    }
    bool ChooseColor(QWidget*, int& color) override
    {
        if (answer)
            color = platform::clYellow;
        return answer;
    }
    bool answer = true;
};

// What a column shows, for comparing grids before and after.
QString Describe(const TColumn& c)
{
    // The first arg fills %1 and %2 with field and caption. Each later arg fills the lowest marker
    // still open, so the order of the calls matches the markers.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(c.FieldName(), c.Title.Caption())
        .arg(c.Width())
        .arg(c.Visible())
        .arg(c.Color())
        .arg(c.Font().Name)
        .arg(c.Title.Color())
        .arg(int(c.Alignment()));
}

// The fixed-column count is added as a last entry, so one list comparison also covers FixedCols.
QStringList Describe(const TJvDBGrid& grid)
{
    QStringList columns;
    for (int i = 0; i < grid.Columns().Count(); ++i)
        columns << Describe(*grid.Columns()[i]);
    return columns << QStringLiteral("fixed %1").arg(grid.FixedCols());
}

// Declaration order matters. dir comes before service, which uses its path. Each double comes
// before the guard that installs it, so the install is undone before the double is destroyed.
// dialog is destroyed before window; Qt detaches a deleted child from its parent, so the dialog is
// not deleted twice.
struct DBGCustomize : ::testing::Test {
    QTemporaryDir dir;
    testsupport::FakeKvGenel service{dir.path()};
    testsupport::FixedClock clock{QDateTime::currentDateTime()};
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes boxesInstalled{&boxes};
    AnsweringFontColorDialogs choices;
    platform::ScopedInstall<platform::FontColorDialogs> choicesInstalled{&choices};
    TJvMemoryData table;
    TDataSource source;
    QWidget window;
    TKVRXDBGrid* grid = nullptr;
    std::unique_ptr<TCustomizeForm> dialog;
    QListWidget* list = nullptr;

    void SetUp() override
    {
        // Makes the test clock move on between reads, so mouse clicks that follow one another
        // quickly are not dropped by the click guard.
        clock.tickStep = 1000;
        table.AddFieldDef("ID", ftInteger);
        table.AddFieldDef("AD", ftString, 30);
        table.AddFieldDef("SEHIR", ftString, 20);
        table.AddFieldDef("TARIH", ftDate);
        table.Open();
        source.SetDataSet(&table);
        grid = new TKVRXDBGrid(&window);
        grid->KvGenel = &service;
        grid->SetDataSource(&source);
        // Removes any columns the grid made for itself, so only the four set up below exist: three
        // visible and TARIH hidden.
        grid->Columns().Clear();
        struct Setup {
            const char *field, *caption;
            int width;
            bool visible;
        } setups[] = {{"ID", "No", 40, true},
                      {"AD", "Ad-Soyad", 120, true},
                      {"SEHIR", "Şehir", 90, true},
                      {"TARIH", "Tarih", 70, false}};
        for (const Setup& s : setups) {
            TColumn* c = grid->Columns().Add();
            c->SetFieldName(s.field);
            c->Title.SetCaption(QString::fromUtf8(s.caption));
            c->SetWidth(s.width);
            c->SetVisible(s.visible);
        }
        // The first column gets non-default alignment and colours, so later tests can see which of
        // these travel with a moved column and which stay with the place.
        grid->Columns()[0]->SetAlignment(taRightJustify);
        grid->Columns()[0]->SetColor(platform::clSilver);
        grid->Columns()[0]->Title.SetColor(platform::clGray);
        grid->SetFixedCols(1);
        (new QVBoxLayout(&window))->addWidget(grid);
        window.show();
        // Waits until the window is exposed, so the simulated mouse clicks land on real widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Each call builds a fresh dialog; assigning to the unique_ptr deletes the one from the
    // previous call. Grid and KvGenel are set before show, so the list can be read as soon as the
    // window is exposed.
    void Open()
    {
        dialog = std::make_unique<TCustomizeForm>(&window);
        dialog->Grid = grid;
        dialog->KvGenel = &service;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Makes the dialog the active window, so key presses such as Esc reach it.
        QApplication::setActiveWindow(dialog.get());
        list = Control<QListWidget>(*dialog, "CheckListBox1");
    }
    // Presses the named button with a real mouse click, so the click goes through the same guard a
    // user's click does.
    void Click(const char* button) { QTest::mouseClick(Control<QPushButton>(*dialog, button), Qt::LeftButton); }
    void Select(int row) { list->setCurrentRow(row); }
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? " [x]" : " [ ]");
        return items;
    }
};

TEST_F(DBGCustomize, ShowsTheColumnsAndEnablesTheButtonsWithASelection)
{
    Open();
    // Each item reads "Caption-Field"; the hidden TARIH starts unchecked. The status panel shows
    // the column count (4), the spin edit shows FixedCols (1), and the working-copy grid stays
    // hidden.
    EXPECT_EQ(Items(), (QStringList{"No-ID [x]", "Ad-Soyad-AD [x]", "Şehir-SEHIR [x]", "Tarih-TARIH [ ]"}));
    EXPECT_EQ(Control<QLabel>(*dialog, "StatusPanel1")->text(), "4");
    EXPECT_EQ(Control<TJvCalcEdit>(*dialog, "RxCalcEdit1")->Value(), 1);
    EXPECT_FALSE(dialog->RxDBGrid1()->isVisible());
    for (const char* b : {"BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"})
        EXPECT_FALSE(Control<QPushButton>(*dialog, b)->isEnabled()) << b;
    Select(2);
    for (const char* b : {"BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"})
        EXPECT_TRUE(Control<QPushButton>(*dialog, b)->isEnabled()) << b;
}

TEST_F(DBGCustomize, OkAppliesMovesVisibilityFontsColoursAndClampedFixedColumns)
{
    const QStringList before = Describe(*grid);
    Open();
    // "Ad-Soyad" up to the first place: the field stays AD although the caption holds a "-".
    Select(1);
    Click("BitBtn3");
    EXPECT_EQ(list->currentRow(), 0);
    Click("BitBtn5");  // font of the selected column
    Select(3);
    Click("BitBtn6");  // colour of TARIH, checked on as well
    list->item(3)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Unchecked);
    // More fixed columns than the grid can scroll past: clamped to one less than the visible ones.
    auto* fixed = Control<TJvCalcEdit>(*dialog, "RxCalcEdit1");
    // Worked example: after OK, AD, ID and TARIH are visible and SEHIR is hidden. That makes 3
    // visible columns, so the requested 9 is clamped to 2.
    fixed->setText("9");
    fixed->ApplyText();
    EXPECT_EQ(Describe(*grid), before) << "the changes are made on the working copy";
    // BitBtn1 is Tamam; only this copies the working grid onto the real one.
    Click("BitBtn1");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    TDBGridColumns& c = grid->Columns();
    ASSERT_EQ(c.Count(), 4);
    EXPECT_EQ(c[0]->FieldName(), "AD");
    EXPECT_EQ(c[0]->Title.Caption(), "Ad-Soyad");
    EXPECT_EQ(c[0]->Width(), 120);
    EXPECT_EQ(c[0]->Font().Name, "DejaVu Serif");
    EXPECT_EQ(c[0]->Font().Size, 14);
    // AD keeps its own default colours, while ID carries its silver and gray along: colours travel
    // with the column.
    EXPECT_EQ(c[0]->Color(), platform::clWindow);
    EXPECT_EQ(c[0]->Title.Color(), platform::clBtnFace);
    EXPECT_EQ(c[1]->FieldName(), "ID");
    EXPECT_EQ(c[1]->Title.Caption(), "No");
    EXPECT_EQ(c[1]->Width(), 40);
    EXPECT_EQ(c[1]->Color(), platform::clSilver);
    EXPECT_EQ(c[1]->Title.Color(), platform::clGray);
    EXPECT_NE(c[1]->Font().Name, "DejaVu Serif");
    // Alignment stays with the place.
    EXPECT_EQ(c[0]->Alignment(), taRightJustify);
    EXPECT_EQ(c[1]->Alignment(), taRightJustify) << "ID is a number field: right by the field";
    EXPECT_FALSE(c[2]->Visible());
    EXPECT_TRUE(c[3]->Visible());
    EXPECT_EQ(c[3]->Color(), platform::clYellow);
    EXPECT_EQ(grid->FixedCols(), 2);
    // After a successful OK the column list is marked as customised.
    EXPECT_EQ(c.State(), csCustomized);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(DBGCustomize, CancelAndEscLeaveTheGridExactlyAsItWas)
{
    const QStringList before = Describe(*grid);
    // Each close route gets a freshly opened dialog. Both routes make the same changes: ID moved
    // down twice, font and colour chosen, first item unchecked and fixed columns set to 0.
    for (const char* close : {"BitBtn2", "Esc"}) {
        Open();
        Select(0);
        Click("BitBtn4");
        Click("BitBtn4");
        Click("BitBtn5");
        Click("BitBtn6");
        list->item(0)->setCheckState(Qt::Unchecked);
        Control<TJvCalcEdit>(*dialog, "RxCalcEdit1")->SetValue(0);
        if (QByteArray(close) == "Esc")
            QTest::keyClick(list, Qt::Key_Escape);
        else
            Click(close);
        EXPECT_FALSE(dialog->isVisible()) << close;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << close;
        EXPECT_EQ(Describe(*grid), before) << close;
    }
}

TEST_F(DBGCustomize, MovingPastTheEndsChangesNothingAndDialogsCancelledChangeNothing)
{
    Open();
    const QStringList items = Items();
    const QStringList working = Describe(*dialog->RxDBGrid1());
    Select(0);
    // Moving the first row up and the last row down are both no-ops. Then, with answer false, the
    // font and colour dialogs are cancelled, and the working grid must stay unchanged.
    Click("BitBtn3");
    Select(3);
    Click("BitBtn4");
    choices.answer = false;
    Click("BitBtn5");
    Click("BitBtn6");
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Describe(*dialog->RxDBGrid1()), working);
}

TEST_F(DBGCustomize, CheckAllTogglesAndNoVisibleColumnIsRefused)
{
    Open();
    auto* all = Control<QCheckBox>(*dialog, "CheckBox1");
    // The check-all box starts checked even though TARIH is not. Clicking it unchecks every item
    // and flips its caption.
    EXPECT_TRUE(all->isChecked());
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("Hepsini İşaretle"));
    EXPECT_EQ(Items(), (QStringList{"No-ID [ ]", "Ad-Soyad-AD [ ]", "Şehir-SEHIR [ ]", "Tarih-TARIH [ ]"}));

    const QStringList before = Describe(*grid);
    Click("BitBtn1");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("En az bir tane alan seçmelisiniz"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Bilgi"));
    // Compares only the icon part of the message-box flags.
    EXPECT_EQ(boxes.shown[0].flags & 0xF0, unsigned(platform::MB_ICONINFORMATION));
    // After the refusal the dialog stays open with all four items, and the real grid is untouched.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Items().size(), 4);
    EXPECT_EQ(Describe(*grid), before);

    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("Hepsini Kaldır"));
    EXPECT_EQ(Items(), (QStringList{"No-ID [x]", "Ad-Soyad-AD [x]", "Şehir-SEHIR [x]", "Tarih-TARIH [x]"}));
}

TEST_F(DBGCustomize, ThePopupMenusItemShowsItModallyAndOnCustomizeFollowsOk)
{
    table.Close();
    // With the dataset closed, ShowCustomizeDialog returns without showing anything, so no timer
    // is needed for this call.
    ShowCustomizeDialog(grid);  // a closed dataset: no dialog
    table.Open();
    int customized = 0;
    // Counts only calls whose sender is the grid itself.
    grid->OnCustomize = [&](QObject* sender) { customized += sender == grid; };
    for (const char* button : {"BitBtn2", "BitBtn1"}) {
        // The zero-delay timer fires inside the modal loop of the ShowCustomizeDialog call below,
        // so the lambda finds the dialog as the active modal widget. An ASSERT failing here only
        // leaves the lambda.
        QTimer::singleShot(0, [&, button] {
            auto* shown = qobject_cast<TCustomizeForm*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Grid, grid);
            EXPECT_EQ(shown->RxDBGrid1()->Color(), grid->Color());
            // A single border with the system menu and minimise only.
            const Qt::WindowFlags flags = shown->windowFlags();
            EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
            EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
            EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
            EXPECT_EQ(shown->minimumSize(), shown->maximumSize());
            shown->findChild<QListWidget*>("CheckListBox1")->item(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(shown->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        ShowCustomizeDialog(grid);
    }
    // The first pass (Vazgeç) must not raise OnCustomize and the second (Tamam) must, so the count
    // is 1. The column hidden in the second pass stays hidden.
    EXPECT_EQ(customized, 1);
    EXPECT_FALSE(grid->Columns()[0]->Visible());
}

TEST_F(DBGCustomize, MovedColumnsWithTheFieldsOwnCaptionsTakeTheirCaptionsAlong)
{
    // Columns made from the fields: their captions are the fields' display labels.
    table.FieldByName("AD")->DisplayLabel = QStringLiteral("Adı");
    // csDefault makes the columns count as built from the fields, so their captions come from the
    // fields' display labels.
    grid->Columns().SetState(csDefault);
    Open();
    Select(0);
    Click("BitBtn4");  // ID below AD
    Select(2);
    Click("BitBtn4");  // SEHIR below TARIH
    Click("BitBtn3");  // and back
    Click("BitBtn1");
    QStringList shown;
    for (int i = 0; i < grid->Columns().Count(); ++i)
        shown << grid->Columns()[i]->FieldName() + "=" + grid->Columns()[i]->Title.Caption();
    // Trace: ID,AD,SEHIR,TARIH becomes AD,ID,SEHIR,TARIH after the first move. The second move
    // gives AD,ID,TARIH,SEHIR, and moving SEHIR back up restores AD,ID,SEHIR,TARIH. Only AD has a
    // display label; the others show their field names.
    EXPECT_EQ(shown, (QStringList{"AD=Adı", "ID=ID", "SEHIR=SEHIR", "TARIH=TARIH"}));
}

TEST_F(DBGCustomize, TheGridOrItsWindowFreedWhileTheDialogIsOpenEndsItWithoutApplying)
{
    for (const bool withWindow : {false, true}) {
        QPointer<QWidget> form = new QWidget;
        // The grid is a child of form, so deleting form frees the grid too and clears both
        // QPointers.
        QPointer<TKVRXDBGrid> own = new TKVRXDBGrid(form);
        own->SetDataSource(&source);
        int customized = 0;
        own->OnCustomize = [&](QObject*) { ++customized; };
        form->show();
        QTimer::singleShot(0, [&] {
            QPointer<TCustomizeForm> shown = qobject_cast<TCustomizeForm*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            if (withWindow) {
                delete form;
                return;
            }
            delete own;
            QTest::mouseClick(shown->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
            EXPECT_FALSE(shown->isVisible()) << "Tamam with no grid to apply to closes the dialog";
            // Rejects a dialog that is still open, so the modal loop ends and the test cannot
            // hang.
            if (shown && shown->isVisible())
                shown->reject();
        });
        ShowCustomizeDialog(own);
        EXPECT_EQ(customized, 0) << (withWindow ? "window freed" : "grid freed");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // When the window was already freed, form is null here, and deleting null does nothing.
        delete form;
    }
}

TEST(DBGCustomizeFixedCols, ClampedBetweenNoneAndOneLessThanTheVisibleColumns)
{
    struct Case {
        double requested;
        int visible, expected;
    } cases[] = {{0, 3, 0},  {1.7, 3, 1}, {2, 3, 2},        {3, 3, 2}, {1e12, 3, 2},
                 {-1, 3, 0}, {NAN, 3, 0}, {INFINITY, 3, 2}, {2, 0, 0}, {1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampFixedCols(c.requested, c.visible), c.expected) << c.requested << " of " << c.visible;
}

}  // namespace
