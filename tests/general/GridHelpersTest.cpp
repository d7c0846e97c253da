// The service component's grid helpers: columns by field name, sizing to the records, the pick list,
// the point under the current cell and the full-screen view; and the grid's memo panel and
// date-and-time group shown through the real service component, as a user edits them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"
#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "components/sBitBtnKV.h"
#include "general/KvGenelU.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/DataSourceModel.h"
#include "platform/ui/TsDBMemo.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/MemoryTable.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

// Checks the service component's grid helpers on in-memory datasets with no server: columns found
// and hidden by field name, a grid or its parent sized to its records, the pick list, the point
// under the current cell and the full-screen copy. The GridPanels fixture fills a two-row table
// with a memo and a timestamp column and shows it in a grid window. It marks the timestamp as a
// date-and-time column, so its tests can drive the memo panel and the date-and-time group. Each
// panel test registers its keystrokes with OnModal before the call that opens the panel, then
// checks the fields. PrintTo lets gtest print QString values.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void Type(const QString& script) { testsupport::TypeKeys(nullptr, script); }

// Returns an open table with IDs 1 to rows and AD "satır n", on its first record; Table(2) gives
// (1, "satır 1") and (2, "satır 2"). The caller owns it.
std::unique_ptr<TJvMemoryData> Table(int rows)
{
    auto table = std::make_unique<TJvMemoryData>();
    table->AddFieldDef("ID", ftInteger);
    table->AddFieldDef("AD", ftString, 20);
    table->Open();
    for (int i = 0; i < rows; ++i) {
        table->Append();
        table->Fields(0)->SetAsInteger(i + 1);
        table->Fields(1)->SetAsString(QStringLiteral("satır %1").arg(i + 1));
        table->Post();
    }
    table->First();
    return table;
}

TEST(GridHelpers, ColumnsAreFoundAndHiddenByTheirExactFieldName)
{
    TKvGenelCmp kv;
    TJvDBGrid grid;
    // Duplicate "AD" at 1 and 3 and "kod" at 2 check exact-match lookup.
    for (const char* name : {"KOD", "AD", "kod", "AD", "TUTAR"})
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(name));
    grid.Columns()[1]->SetVisible(false);
    EXPECT_EQ(kv.GriddeAlanBulCol(&grid, "AD"), grid.Columns()[1]);
    // "Ad" finds nothing: the match is case-sensitive.
    EXPECT_EQ(kv.GriddeAlanBulCol(&grid, "Ad"), nullptr);
    EXPECT_EQ(kv.GriddeAlanBulIndex(&grid, "kod", false), 2);
    EXPECT_EQ(kv.GriddeAlanBulIndex(&grid, "AD", false), 1);
    EXPECT_EQ(kv.GriddeAlanBulIndex(&grid, "AD", true), 3);  // the hidden one passed over
    EXPECT_EQ(kv.GriddeAlanBulIndex(&grid, "YOK", false), -1);
    grid.Columns()[3]->SetVisible(false);
    EXPECT_EQ(kv.GriddeAlanBulIndex(&grid, "AD", true), -1);

    // The last argument is the visibility given: true shows column 1 again and leaves column 3
    // hidden.
    kv.GriddeAlanSakla(&grid, "AD", true);  // the first only
    EXPECT_TRUE(grid.Columns()[1]->Visible());
    EXPECT_FALSE(grid.Columns()[3]->Visible());
    // Column 2 ("kod") stays visible because only exact names match.
    kv.GriddeAlanSaklaA(&grid, {"AD", "KOD"}, false);  // every one, exact
    EXPECT_FALSE(grid.Columns()[0]->Visible());
    EXPECT_FALSE(grid.Columns()[1]->Visible());
    EXPECT_TRUE(grid.Columns()[2]->Visible());
    EXPECT_FALSE(grid.Columns()[3]->Visible());
    EXPECT_TRUE(grid.Columns()[4]->Visible());
    // A null grid is accepted: nothing happens, and the lookup gives -1.
    kv.GriddeAlanSakla(nullptr, "AD", true);
    EXPECT_EQ(kv.GriddeAlanBulIndex(nullptr, "AD", false), -1);
}

// Rows come one at a time; the third fetch fails.
class FailingFetch : public TDataSet {
protected:
    void InternalOpen() override
    {
        FieldDefs() = {TFieldDef{"ID", ftInteger}};
        CreateFields();
    }
    bool InternalFetch(int) override
    {
        // The counter rises before the check, so the third call throws.
        if (++fetches > 2)
            throw EDatabaseError("bağlantı koptu");
        AppendRow({fetches});
        return true;
    }
    TFetchMode FetchMode() const override { return fmOnDemand; }
    int RowsetSize() const override { return 1; }

private:
    int fetches = 0;
};

TEST(GridHelpers, HeightFitsTheRecordsAndTheSourceComesBackAfterAFailedFetch)
{
    TKvGenelCmp kv;
    QWidget parent;
    TJvDBGrid grid(&parent);
    // The grid sits 30 pixels down, which the parent case adds to the height.
    grid.move(0, 30);
    grid.SetDefaultRowHeight(20);
    TDataSource source;
    grid.SetDataSource(&source);
    struct Case {
        int rows;
        bool onParent;
        int extra, maximum;
        int height;
    } cases[] = {
        {3, false, 0, 0, 21 * 4 + 15},     {0, false, 5, 0, 21 * 2 + 15 + 5},  // an empty dataset counts two rows
        {3, true, 0, 0, 21 * 4 + 30 + 15}, {30, false, 0, 200, 200},          {30, false, 0, -1, 21 * 31 + 15},
    };
    for (const Case& c : cases) {
        auto table = Table(c.rows);
        source.SetDataSet(table.get());
        kv.GridParentYukseklikAyarla(&grid, c.onParent, c.extra, c.maximum);
        EXPECT_EQ((c.onParent ? static_cast<QWidget&>(parent) : grid).height(), c.height) << c.rows;
        // The table is detached before it is destroyed at the end of the iteration.
        source.SetDataSet(nullptr);
    }

    FailingFetch failing;
    failing.Open();
    source.SetDataSet(&failing);
    // The third fetch throws out of the helper.
    EXPECT_THROW(kv.GridParentYukseklikAyarla(&grid, false, 0, 0), EDatabaseError);
    // The source is enabled again after the throw, and the grid keeps the two rows fetched before
    // it.
    EXPECT_TRUE(source.Enabled());
    EXPECT_EQ(grid.Model()->rowCount(), 2);  // the grid shows the rows again
}

TEST(GridHelpers, PickListOpensThroughTheGridsEditor)
{
    TKvGenelCmp kv;
    auto table = Table(2);
    TDataSource source;
    source.SetDataSet(table.get());
    TJvDBGrid grid;
    grid.SetDataSource(&source);
    grid.Columns()[1]->SetPickList({"Bor", "Karbon"});
    grid.resize(300, 200);
    // Shown and active, so the combo's popup can open.
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::setActiveWindow(&grid);
    grid.SetSelectedIndex(1);
    // The helper must open column 1's editor as a combo with its list dropped.
    kv.GridPickListAutoPopup(&grid);
    auto* combo = qobject_cast<QComboBox*>(grid.InplaceEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();

    // The point under the current cell, in the parent's and in screen coordinates.
    const QRect cell = grid.CurrentCellRect();
    QPoint p;
    kv.GridXY(&grid, false, p);
    // The point is the cell's top-left moved 2 right and one row height plus 2 down. With false it
    // is in the parent's coordinates (grid.pos() added), with true on the screen.
    EXPECT_EQ(p, grid.pos() + cell.topLeft() + QPoint(2, grid.DefaultRowHeight() + 2));
    kv.GridXY(&grid, true, p);
    EXPECT_EQ(p, grid.mapToGlobal(cell.topLeft()) + QPoint(2, grid.DefaultRowHeight() + 2));
}

TEST(GridHelpers, FullScreenShowsAReadOnlyCopyUntilEsc)
{
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    auto table = Table(3);
    TDataSource source;
    source.SetDataSet(table.get());
    TKVRXDBGrid grid;
    grid.SetDataSource(&source);
    grid.Columns()[1]->Title.SetCaption("Adı");
    QStringList sorted;
    // Collects the field names whose titles are clicked, to show clicks in the copy reach the
    // original's handler.
    grid.OnTitleClick = [&](TColumn* column) { sorted << column->FieldName(); };
    int cellCalls = 0;
    // Counts cell-painting calls, to show the copy paints through the original's handler.
    grid.OnGetCellParams = [&](QObject*, TField*, TFont&, int&, bool) { ++cellCalls; };

    // Through the popup menu, which takes the host's service.
    TKvGridMenuHost host;
    host.KvGenel = &kv;
    TK_KvRxDBGridGenelF* form = K_KvRxDBGridGenelF;
    form->PopupComponent = &grid;
    bool shown = false;
    // Checks the copy: frameless and screen-sized, read-only, on the same source, with the same
    // titles.
    testsupport::OnModal([&](QDialog* window) {
        shown = true;
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window->size(), window->screen()->size());
        auto* copy = window->findChild<TKVRXDBGrid*>();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->ReadOnly());
        EXPECT_EQ(copy->DataSource(), &source);
        EXPECT_EQ(copy->Columns()[1]->Title.Caption(), "Adı");
        QCoreApplication::processEvents();
        EXPECT_GT(cellCalls, 0);
        const int section = copy->horizontalHeader()->sectionViewportPosition(1) + 5;
        // Clicks 5 pixels into the AD title; the original's OnTitleClick records "AD".
        QTest::mouseClick(copy->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(section, 5));
        copy->setFocus();
        // Moving the table moves the copy's current row, since both share the source.
        table->Next();  // both show the same records
        EXPECT_EQ(copy->currentIndex().row(), 1);
        QTest::keyClick(copy, Qt::Key_Escape);
    });
    form->TamEkran1->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(sorted, QStringList({"AD"}));
    // The original grid stays editable after the copy closes.
    EXPECT_FALSE(grid.ReadOnly());
}

// ---- The memo panel and the date-and-time group through the service component ------------------------

struct GridPanels : testsupport::MemoryTableTest {
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    std::unique_ptr<testsupport::GridWindow> view;
    TKVRXDBGrid* grid = nullptr;

    void SetUp() override
    {
        // The memo test expects an ini file "_Liste_NOTLAR.ini" in the ini folder once the panel
        // has been used with this source.
        source.setObjectName("dsListe");
        // Two rows, IDs 1 and 2, each with the note "eski not" and 15.03.2024 09:00.
        Fill({{"ID", ftInteger}, {"NOTLAR", ftMemo}, {"ZAMAN", ftTimeStamp}}, 2, [&](int i) {
            table.Fields(0)->SetAsInteger(i + 1);
            table.Fields(1)->SetAsString("eski not");
            table.Fields(2)->SetAsDateTime(EncodeDate(2024, 3, 15) + EncodeTime(9, 0, 0, 0));
        });
        view = std::make_unique<testsupport::GridWindow>(&source, &kv, QSize(500, 200));
        grid = view->grid;
        // Makes the ZAMAN column open the date-and-time group.
        grid->SetTStampControlsList({"ZAMAN"});
    }
};

TEST_F(GridPanels, MemoPanelTypesOkWritesEscDrops)
{
    grid->SetSelectedIndex(1);
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    testsupport::OnModal([&](QDialog*) {
        form->MemoBLOB->setFocus();
        // Ctrl+End appends after the old note, giving "eski not ve yeni".
        QTest::keyClick(form->MemoBLOB, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(form->MemoBLOB, " ve yeni");
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
    });
    grid->ShowMemoPanel();
    EXPECT_EQ(table.Fields(1)->AsString(), "eski not ve yeni");
    EXPECT_EQ(form->PanelBLOB->parentWidget(), form);  // given back
    // Posted so the Esc part starts from browsing.
    table.Post();

    testsupport::OnModal([&](QDialog*) {
        form->MemoBLOB->setFocus();
        // With no Ctrl+End the text lands at the cursor; Esc must drop it wherever it went.
        QTest::keyClicks(form->MemoBLOB, "silinecek");
        QTest::keyClick(form->MemoBLOB, Qt::Key_Escape);
    });
    grid->ShowMemoPanel();
    EXPECT_EQ(table.Fields(1)->AsString(), "eski not ve yeni");
    EXPECT_EQ(table.State(), dsBrowse);                                // the edit the typing started is dropped with it
    EXPECT_TRUE(QFile::exists(kv.IniDizini() + "_Liste_NOTLAR.ini"));  // a source without owner
}

TEST_F(GridPanels, MemoPanelEndedWhileTheMemoHasTheFocus)
{
    // Closing the window drops what was typed, as Esc does; OK writes it, wherever the focus is.
    grid->SetSelectedIndex(1);
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    const struct {
        bool accept;
        const char* expected;
    } cases[] = {{false, "eski not"}, {true, "eski not!"}};
    for (const auto& c : cases) {
        testsupport::OnModal([&](QDialog* dialog) {
            form->MemoBLOB->setFocus();
            QTest::keyClick(form->MemoBLOB, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(form->MemoBLOB, "!");
            // Accept writes the typed "!"; close drops it as Esc does.
            if (c.accept)
                dialog->accept();
            else
                dialog->close();
        });
        grid->ShowMemoPanel();
        EXPECT_EQ(table.Fields(1)->AsString(), c.expected) << c.accept;
        // Cancel drops the written text, so each case starts from "eski not".
        table.Cancel();
    }
}

TEST_F(GridPanels, DateAndTimeGroupTakesTheDayAndTheTime)
{
    // Column 2 is ZAMAN, marked for the date-and-time group in SetUp.
    grid->SetSelectedIndex(2);
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    QString title;
    testsupport::OnModal([&](QDialog* dialog) {
        title = dialog->findChild<TKVFormHeader*>()->Title();
        form->sDBDateEdit1->setFocus(Qt::TabFocusReason);
        testsupport::TypeKeys(form->sDBDateEdit1, "01042024");
        form->KvDBTimeEdit1->setFocus(Qt::TabFocusReason);  // leaving the date writes it
        testsupport::TypeKeys(form->KvDBTimeEdit1, "1745");
        QTest::mouseClick(form->sButton1, Qt::LeftButton);
    });
    // F2 opens the group for the current cell.
    Type("{F2}");
    EXPECT_EQ(title, "Tarihi Girişi");
    EXPECT_EQ(table.Fields(2)->AsDateTime(), EncodeDate(2024, 4, 1) + EncodeTime(17, 45, 0, 0));
    table.Post();
    table.Next();
    // The second record keeps 15.03.2024 09:00: only the current one was written.
    EXPECT_EQ(table.Fields(2)->AsDateTime(), EncodeDate(2024, 3, 15) + EncodeTime(9, 0, 0, 0));
}

}  // namespace
