// The library's data grid over a Firebird query, with the real service component: striped rows, the
// in-place editors, the memo panel and the date-and-time group writing through their fields and
// posted to the server, the multi-select fragment selecting the chosen rows on the server, and the
// full-screen view from the popup menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"
#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "components/sBitBtnKV.h"
#include "general/KvGenelU.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSourceModel.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TsDBMemo.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

// Drives the library's data grid over a live Firebird table with keystrokes and mouse events, then
// reads the table back to check what each action posted. SetUp creates and fills a four-row table,
// opens a query ordered by ID, and binds it through a data source to a grid window. Grid row r
// therefore always holds ID r + 1. TearDown closes the window before the query. Most checks go
// through Server, which reads the table outside the grid's query. PrintTo lets gtest print QString
// values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Grid column indexes in the field order of the SELECT in SetUp; a change to either must be made
// in both.
enum { cID, cAD, cTARIH, cSAAT, cZAMAN, cAKTIF, cDURUM, cNOTLAR };

void Type(const QString& script) { testsupport::TypeKeys(nullptr, script); }

// Members are destroyed in reverse order, so view (which refers to source and kv) goes before
// them, and source before query.
struct GridFirebird : testsupport::FirebirdTableTest<> {
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    TADQuery query;
    TDataSource source;
    std::unique_ptr<testsupport::GridWindow> view;
    TKVRXDBGrid* grid = nullptr;

    void SetUp() override
    {
        // The column types give the grid one of each kind of cell it edits: date, time, timestamp,
        // boolean, small integer and text blob.
        CreateTable("T_KG_",
                    "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(30), TARIH DATE, SAAT TIME, "
                    "ZAMAN TIMESTAMP, AKTIF BOOLEAN, DURUM SMALLINT, NOTLAR BLOB SUB_TYPE TEXT");
        // The quote and the # marker make the multi-select fragment quote values it builds from
        // them; "Ayşe" needs the UTF-8 conversion below.
        const char* names[] = {"O'Brien", "#004 kod", "Ayşe", "Düz"};
        // Row i gets ID i+1, date 2024-03-(1+i) and note "not (i+1)"; e.g. i = 2 gives 3, "Ayşe",
        // 03.03.2024, "not 3". Every row starts with AKTIF false and DURUM 0.
        for (int i = 0; i < 4; ++i)
            connection.ExecSQL(
                QStringLiteral("INSERT INTO %1 VALUES (:ID, :AD, :TARIH, '09:00:00', "
                               "'2024-03-15 09:00:00', FALSE, 0, :NOTLAR)")
                    .arg(table),
                {i + 1, QString::fromUtf8(names[i]), QDate(2024, 3, 1 + i), QStringLiteral("not %1").arg(i + 1)});
        query.SetConnection(&connection);
        query.SQL.SetText(
            QStringLiteral("SELECT ID, AD, TARIH, SAAT, ZAMAN, AKTIF, DURUM, NOTLAR FROM %1 ORDER BY ID").arg(table));
        query.Open();
        source.SetDataSet(&query);
        view = std::make_unique<testsupport::GridWindow>(&source, &kv, QSize(900, 260));
        grid = view->grid;
    }
    void TearDown() override
    {
        // The window goes first so no grid still refers to the query when it is closed.
        view.reset();
        query.Close();
        FirebirdTableTest::TearDown();
    }

    void Cell(int column, int row) { view->Cell(column, row); }
    // The first column of the server's rows for the statement, as texts.
    QStringList Server(const QString& sql)
    {
        // A connection of its own, so a check cannot be met by the grid query's unposted record.
        TADConnection other;
        testsupport::OpenTestFirebird(other);
        TADQuery q;
        q.SetConnection(&other);
        // arg fills %1 with the table name, so callers write %1 in place of the table.
        q.SQL.SetText(sql.arg(table));
        q.Open();
        QStringList values;
        // Every field of a row is joined with '|', so "SELECT ID, AD" on ID 1 gives "1|O'Brien".
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << q.Fields(i)->AsString();
            values << row.join(QLatin1Char('|'));
        }
        return values;
    }
};

TEST_F(GridFirebird, StripesAndEditorsPostToTheServer)
{
    Cell(cID, 0);
    const QImage image = grid->grab().toImage();
    // Rows 0 and 2 must show the stripe colour and rows 1 and 3 the window colour, sampled 3
    // pixels inside the AD cell's right edge.
    for (int row = 0; row < 4; ++row) {
        const QRect cell = grid->CellRect(cAD, row);
        EXPECT_EQ(image.pixelColor(cell.right() - 3, cell.center().y()),
                  row % 2 == 0 ? QColor(0xEA, 0xF4, 0xFF) : ColorToQColor(clWindow))
            << row;
    }

    // Makes AKTIF and DURUM check-box cells, where a space toggles the value.
    grid->SetBoolControlsList({"AKTIF", "DURUM"});
    Cell(cTARIH, 1);
    // Enter after the date moves to SAAT, and Tab after the time moves to ZAMAN, as the next line
    // checks.
    Type("15032024{ENTER}1730{TAB}");
    EXPECT_EQ(grid->SelectedIndex(), cZAMAN);
    Cell(cAKTIF, 1);
    // Space sets AKTIF to true, Enter moves to DURUM, space turns its 0 into 1, and Down leaves
    // the row, which posts it.
    Type(" {ENTER} {DOWN}");
    EXPECT_EQ(query.State(), dsBrowse);
    EXPECT_EQ(Server("SELECT TARIH, SAAT, AKTIF, DURUM FROM %1 WHERE ID = 2"),
              QStringList({"15.03.2024|17:30:00|True|1"}));
}

TEST_F(GridFirebird, MultiSelectFragmentSelectsTheChosenRowsOnTheServer)
{
    // A row whose values are all NULL but its key.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID) VALUES (5)").arg(table));
    // Reopened so the query holds the new row as grid row 4.
    query.Close();
    query.Open();
    // The group name set here is the one GetFilterCode is asked for below.
    grid->F_FilterGroup = "LISTE";
    grid->SetOptions(grid->Options() | dgMultiSelect);
    struct Case {
        const char* field;
        QList<int> rows;
        const char* ids;
    } cases[] = {
        {"AD", {0, 1}, "1,2"},  // a quote and a marker in the values
        {"TARIH", {0, 2}, "1,3"},
        {"ID", {1, 3}, "2,4"},
        // The NULL of a chosen row is asked for apart: IN never holds it.
        {"AD", {4, 2}, "3,5"},
        {"TARIH", {4}, "5"},
        {"DURUM", {0, 4}, "1,2,3,4,5"},
    };
    // Worked case: AD on rows 4 and 2 selects ID 5 (AD NULL) and ID 3 ("Ayşe"), giving "3,5".
    // DURUM on rows 0 and 4 gives 0 and NULL, and every row has one of them, so all five IDs come
    // back.
    for (const Case& c : cases) {
        grid->F_FieldOrigin = query.FieldByName(c.field)->Origin;
        ASSERT_EQ(grid->F_FieldOrigin, table + "." + c.field);
        grid->SelectedRows().Clear();
        for (int row : c.rows)
            grid->SelectedRows().Select(query.RowBookmark(row), true);
        const QString fragment = grid->GetFilterCode("LISTE");
        // Both shapes are accepted: a plain IN list, or one in brackets, which leaves room for a
        // separate NULL term.
        EXPECT_TRUE(fragment.startsWith(" AND " + grid->F_FieldOrigin + " IN (") ||
                    fragment.startsWith(" AND (" + grid->F_FieldOrigin + " IN ("))
            << fragment.toStdString();
        // "1 = 1" lets the fragment, which starts with AND, be appended as it is.
        const QStringList ids = Server("SELECT ID FROM %1 WHERE 1 = 1" + fragment + " ORDER BY ID");
        EXPECT_EQ(ids.join(','), QString::fromLatin1(c.ids)) << fragment.toStdString();
    }
}

TEST_F(GridFirebird, TypingInASelfJoinWritesOnlyTheRowsOwnColumns)
{
    // Each row beside the next one's name (the table read again under B).
    TADQuery join;
    join.SetConnection(&connection);
    // SONRAKI is the next ID's AD, read from the same table under B; ID 1 shows "#004 kod" from ID
    // 2.
    join.SQL.SetText(
        QStringLiteral("SELECT A.ID, A.AD, B.AD AS SONRAKI FROM %1 A LEFT JOIN %1 B ON B.ID = A.ID + 1 ORDER BY A.ID")
            .arg(table));
    join.Open();
    TDataSource joined;
    joined.SetDataSet(&join);
    testsupport::GridWindow window(&joined, &kv, QSize(700, 220));
    // A snapshot taken before typing, compared whole afterwards.
    const QStringList before = Server("SELECT ID, AD FROM %1 ORDER BY ID");

    // The next row's name is not this row's to change: typing there changes nothing anywhere.
    window.Cell(2, 0);
    Type("Yeni{ENTER}");
    EXPECT_EQ(join.State(), dsBrowse);
    EXPECT_EQ(join.FieldByName("SONRAKI")->AsString(), "#004 kod");
    EXPECT_EQ(Server("SELECT ID, AD FROM %1 ORDER BY ID"), before);

    // Its own name goes to its own row only.
    window.Cell(1, 0);
    Type("Yeni{ENTER}{DOWN}");
    EXPECT_EQ(join.State(), dsBrowse);
    QStringList after = before;
    // Only ID 1's AD may change; ID 2, whose name SONRAKI showed, must stay.
    after[0] = "1|Yeni";
    EXPECT_EQ(Server("SELECT ID, AD FROM %1 ORDER BY ID"), after);
}

TEST_F(GridFirebird, MemoPanelAndDateTimeGroupWriteThroughTheirFields)
{
    // The form singleton holds the memo, the date and time editors and their buttons used by the
    // handlers below.
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    Cell(cNOTLAR, 2);
    // The handler is set before the call that opens the modal panel.
    testsupport::OnModal([&](QDialog*) {
        form->MemoBLOB->setFocus();
        // Ctrl+End puts the cursor after the old text, so row 2's "not 3" becomes "not 3 - gozden
        // gecirildi".
        QTest::keyClick(form->MemoBLOB, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(form->MemoBLOB, " - gozden gecirildi");
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
    });
    grid->ShowMemoPanel();
    // OK leaves the record being edited; Post sends it to the server.
    query.Post();

    // Makes ZAMAN open the date-and-time group.
    grid->SetTStampControlsList({"ZAMAN"});
    Cell(cZAMAN, 3);
    testsupport::OnModal([&](QDialog*) {
        form->sDBDateEdit1->setFocus(Qt::TabFocusReason);
        // Focus moves between the editors as Tab would, so the date is written when the time
        // editor takes the focus; together they give 01.04.2024 17:45:00 on ID 4.
        testsupport::TypeKeys(form->sDBDateEdit1, "01042024");
        form->KvDBTimeEdit1->setFocus(Qt::TabFocusReason);
        testsupport::TypeKeys(form->KvDBTimeEdit1, "1745");
        QTest::mouseClick(form->sButton1, Qt::LeftButton);
    });
    // F2 on the current ZAMAN cell opens the group that the handler above fills.
    Type("{F2}");
    query.Post();
    EXPECT_EQ(Server("SELECT NOTLAR, ZAMAN FROM %1 WHERE ID IN (3, 4) ORDER BY ID"),
              QStringList({"not 3 - gozden gecirildi|15.03.2024 09:00:00", "not 4|01.04.2024 17:45:00"}));
}

// Tab, Enter and the arrows reach the date, time and check-box cells as a user moves: the first
// typed key starts editing in the editor over the cell, whatever editor the grid had open before.
TEST_F(GridFirebird, KeysAloneFillTheEditorsOfCellsReachedByTabAndArrows)
{
    grid->SetBoolControlsList({"AKTIF"});
    Cell(cAD, 1);
    // On ID 2: "Neon" in AD, Tab to TARIH, 01.02.1888, Enter to SAAT, 17:30, two Tabs to AKTIF, a
    // space sets it, and Down posts and moves to RecNo 3.
    Type("Neon{TAB}01021888{ENTER}1730{TAB}{TAB} {DOWN}");
    EXPECT_EQ(query.State(), dsBrowse);
    EXPECT_EQ(query.RecNo(), 3);
    EXPECT_TRUE(grid->hasFocus());

    // The arrows lead into the time and the check box; Up posts. Esc drops what is typed in a date.
    Type("{LEFT}{LEFT}0645{ENTER}{RIGHT} {UP}");
    EXPECT_EQ(query.State(), dsBrowse);
    EXPECT_EQ(query.RecNo(), 2);
    // Three Lefts from AKTIF reach TARIH; the "1" dropped with Esc leaves ID 2's 01.02.1888 as it
    // was.
    Type("{LEFT}{LEFT}{LEFT}1{ESC}{DOWN}");
    EXPECT_EQ(grid->SelectedIndex(), cTARIH);
    EXPECT_EQ(query.RecNo(), 3);

    // A new row filled by keys alone.
    Cell(cID, 3);
    Type("{INS}");
    ASSERT_EQ(query.State(), dsInsert);
    // Fills ID 10 field by field. 29.02.2024 is a leap day. ZAMAN gets a date with no time, which
    // the server reads back as "01.01.2025".
    Type("10{TAB}Yeni{TAB}29022024{TAB}0805{TAB}01012025{TAB} {UP}");
    EXPECT_EQ(query.State(), dsBrowse);
    EXPECT_TRUE(grid->isVisible() && grid->hasFocus());
    EXPECT_EQ(Server("SELECT ID, AD, TARIH, SAAT, ZAMAN, AKTIF FROM %1 WHERE ID IN (2, 3, 10) ORDER BY ID"),
              QStringList({"2|Neon|01.02.1888|17:30:00|15.03.2024 09:00:00|True",
                           "3|Ayşe|03.03.2024|06:45:00|15.03.2024 09:00:00|True",
                           "10|Yeni|29.02.2024|08:05:00|01.01.2025|True"}));
}

TEST_F(GridFirebird, MemoPanelShowsTheColumnsTitleAboveTheMemo)
{
    grid->Columns()[cNOTLAR]->Title.SetCaption("Açıklamalar");
    Cell(cNOTLAR, 1);
    QString title;
    QRect strip, memo;
    // If the header is hidden, strip stays an empty rectangle and the height check fails.
    testsupport::OnModal([&](QDialog* window) {
        auto* header = window->findChild<TKVFormHeader*>();
        ASSERT_NE(header, nullptr);
        title = header->Title();
        if (header->isVisible())
            strip = QRect(header->mapTo(window, QPoint()), header->size());
        memo = QRect(TK_KvRxDBGridGenelF::Instance()->PanelBLOB->mapTo(window, QPoint()),
                     TK_KvRxDBGridGenelF::Instance()->PanelBLOB->size());
        // Rejecting the dialog ends the modal panel so the double-click returns.
        window->reject();
    });
    const QPoint at = grid->viewport()->mapFrom(grid, grid->CellRect(cNOTLAR, 1).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(title, "Açıklamalar");
    EXPECT_GE(strip.height(), 20);
    EXPECT_EQ(strip.top(), 0);
    EXPECT_GE(memo.top(), strip.bottom());
}

TEST_F(GridFirebird, CtrlEndGoesToTheLastRecordNotTheLastFetchedRow)
{
    connection.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 5; BEGIN WHILE (I <= 3000) DO BEGIN "
                                      "INSERT INTO %1 (ID, AD) VALUES (:I, 'Satir ' || :I); I = I + 1; END END")
                           .arg(table));
    query.Close();
    query.Open();
    Cell(cAD, 0);
    // Makes sure only part of the 3000 rows is fetched, so Ctrl+End must reach past what the grid
    // holds.
    ASSERT_TRUE(query.CanFetchMore());
    Type("{^END}");
    EXPECT_EQ(query.FieldByName("ID")->AsInteger(), 3000);
    EXPECT_EQ(query.RecNo(), 3000);
    // currentIndex is zero-based: record 3000 is grid row 2999.
    EXPECT_EQ(grid->currentIndex().row(), 2999);
    EXPECT_EQ(grid->SelectedIndex(), cAD);
    EXPECT_TRUE(grid->CellRect(cAD, 2999).isValid());  // scrolled into sight
    Type("{UP}{^HOME}");
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // After a second Ctrl+End, Up must land on ID 2999, one record back from the last.
    Type("{^END}{UP}");
    EXPECT_EQ(query.FieldByName("ID")->AsInteger(), 2999);
}

TEST_F(GridFirebird, FullScreenFromThePopupMenuShowsTheSameRows)
{
    // The popup menu takes its service component from this host.
    TKvGridMenuHost host;
    host.KvGenel = &kv;
    TK_KvRxDBGridGenelF* form = K_KvRxDBGridGenelF;
    form->PopupComponent = grid;
    // Prepares the menu for the grid; the full-screen item must be shown.
    form->PopupGridPopup();
    ASSERT_TRUE(form->TamEkran1->isVisible());
    int rows = 0;
    testsupport::OnModal([&](QDialog* window) {
        auto* copy = window->findChild<TKVRXDBGrid*>();
        ASSERT_NE(copy, nullptr);
        rows = copy->Model()->rowCount();
        QTest::keyClick(copy, Qt::Key_Escape);
    });
    form->TamEkran1->trigger();
    // Four rows, as SetUp inserted.
    EXPECT_EQ(rows, 4);
}

}  // namespace
