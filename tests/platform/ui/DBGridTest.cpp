// The data grid base as a user drives it: editing, inserting and deleting rows of a Firebird table,
// the current cell and the dataset's cursor following each other, column settings, multi-select and
// frozen columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSourceModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TJvDBGrid.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/MemoryTable.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

namespace {

void ShowActive(QWidget& w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    w.setFocus();
}

// Keys into whatever has the focus (the grid, or its in-place editor once open).
void Type(const QString& script) { testsupport::TypeKeys(nullptr, script); }

QPoint CellCenter(TJvDBGrid& grid, int column, int row)
{
    const QRect r = grid.CellRect(column, row);
    return grid.viewport()->mapFrom(&grid, r.center());
}

struct DBGridFirebird : testsupport::FirebirdTableTest<> {
    void SetUp() override
    {
        CreateTable("T_GR_", "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), FIYAT NUMERIC(9,2)");
        for (int i = 1; i <= 3; ++i)
            connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (:ID, :AD, :FIYAT)").arg(table),
                               {i, QStringLiteral("satır %1").arg(i), i * 1.5});
    }

    QStringList ServerRows()
    {
        TADConnection other;
        testsupport::OpenTestFirebird(other);
        TADQuery q;
        q.SetConnection(&other);
        q.SQL.SetText(QStringLiteral("SELECT ID, AD FROM %1 ORDER BY ID").arg(table));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0)->AsString() + " " + q.Fields(1)->AsString();
        return rows;
    }
};

TEST_F(DBGridFirebird, EditsInsertsDeletesAndFollowsTheCursor)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, AD, FIYAT FROM %1 ORDER BY ID").arg(table));
    q.Open();
    TDataSource source;
    source.SetDataSet(&q);
    TJvDBGrid grid;
    grid.SetDataSource(&source);
    grid.resize(420, 260);
    ShowActive(grid);
    ASSERT_EQ(grid.Columns().Count(), 3);

    // The cursor moves the current cell, and the current cell the cursor.
    q.Next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, 1, 2));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(grid.SelectedField(), q.FieldByName("AD"));
    Type("{UP}{UP}");
    EXPECT_EQ(q.RecNo(), 1);

    // Typing edits the cell; leaving the row posts it.
    Type("Bor");
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(q.State(), dsEdit);
    Type("{DOWN}");
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(ServerRows(), QStringList({"1 Bor", "2 satır 2", "3 satır 3"}));

    // Insert starts a row at the cursor; its values go in cell by cell.
    Type("{INS}");
    EXPECT_EQ(q.State(), dsInsert);
    EXPECT_EQ(grid.Model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    grid.SetSelectedIndex(0);
    Type("9{TAB}Karbon{ENTER}{UP}");
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(ServerRows(), QStringList({"1 Bor", "2 satır 2", "3 satır 3", "9 Karbon"}));

    // Down past the last row starts a new one; Esc drops the typed text, a second Esc the row.
    q.Last();
    grid.setFocus();
    Type("{DOWN}");
    EXPECT_EQ(q.State(), dsInsert);
    EXPECT_EQ(grid.currentIndex().row(), 4);
    Type("7{ESC}");
    EXPECT_FALSE(grid.EditorMode());
    Type("{ESC}");
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(grid.Model()->rowCount(), 4);

    // Ctrl+Del asks, then deletes.
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installed(&boxes);
    boxes.answers << IDCANCEL << IDOK;
    q.First();
    grid.setFocus();
    Type("{^DEL}");
    EXPECT_EQ(ServerRows().size(), 4);
    Type("{^DEL}");
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown.first().text, "Kayıt silinsin mi?");
    EXPECT_EQ(ServerRows(), QStringList({"2 satır 2", "3 satır 3", "9 Karbon"}));
    EXPECT_EQ(grid.Model()->rowCount(), 3);
}

struct DBGrid : testsupport::MemoryTableTest {
    TJvDBGrid grid;

    void SetUp() override
    {
        const QStringList names = {"Hidrojen", "Helyum", "Lityum", "Berilyum", "Bor", "Karbon"};
        Fill({{"ID", ftInteger},
              {"AD", ftString, 20},
              {"SEMBOL", ftString, 3},
              {"EK0", ftString, 30},
              {"EK1", ftString, 30},
              {"EK2", ftString, 30},
              {"EK3", ftString, 30},
              {"EK4", ftString, 30},
              {"EK5", ftString, 30}},
             names.size(), [&](int i) {
                 table.FieldByName("ID")->SetAsInteger(i + 1);
                 table.FieldByName("AD")->SetAsString(names[i]);
                 table.FieldByName("SEMBOL")->SetAsString(names[i].left(2));
             });
        grid.resize(360, 240);
    }

    // A pixel of the cell's background, right of its text.
    QColor Pixel(int column, int row)
    {
        const QImage image = grid.grab().toImage();
        const QRect r = grid.CellRect(column, row);
        return image.pixelColor(r.right() - 3, r.center().y());
    }
};

TEST_F(DBGrid, ColumnsShowTheirSettings)
{
    grid.SetDataSource(&source);
    EXPECT_EQ(grid.Columns().State(), csDefault);
    EXPECT_EQ(grid.Columns().Count(), table.FieldCount());

    grid.Columns().BeginUpdate();
    grid.Columns().Clear();
    TColumn* ad = grid.Columns().Add();
    ad->SetFieldName("AD");
    ad->Title.SetCaption("Element Adı");
    ad->SetWidth(140);
    ad->SetColor(clYellow);
    TColumn* id = grid.Columns().Add();
    id->SetFieldName("ID");
    id->SetVisible(false);
    TColumn* sembol = grid.Columns().Add();
    sembol->SetFieldName("SEMBOL");
    sembol->SetReadOnly(true);
    sembol->SetPickList({"H", "He"});
    grid.Columns().EndUpdate();
    ShowActive(grid);

    EXPECT_EQ(grid.Columns().State(), csCustomized);
    EXPECT_EQ(grid.Model()->headerData(0, Qt::Horizontal).toString(), "Element Adı");
    EXPECT_EQ(grid.Model()->headerData(2, Qt::Horizontal).toString(), "SEMBOL");  // the field's label
    EXPECT_EQ(grid.columnWidth(0), 140);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(Pixel(0, 2), QColor(Qt::yellow));  // not the current row

    // Order: moving a column moves what the model shows.
    sembol->SetIndex(0);
    EXPECT_EQ(grid.Model()->ColumnField(0), table.FieldByName("SEMBOL"));
    EXPECT_EQ(grid.Model()->headerData(1, Qt::Horizontal).toString(), "Element Adı");

    // A read-only column takes no typing.
    grid.SetSelectedIndex(0);
    Type("X");
    EXPECT_EQ(table.State(), dsBrowse);
    sembol->SetReadOnly(false);
    grid.SetSelectedIndex(0);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_NE(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);  // the pick list
    Type("{ESC}");

    // Per-cell colours: the handler reads the painted row's values.
    QStringList seen;
    grid.OnGetCellParams = [&](QObject*, TField* field, TFont& font, int& background, bool) {
        if (field && field->FieldName() == "AD") {
            seen << field->AsString();
            if (table.FieldByName("ID")->AsInteger() == 4)
                background = clRed;
            font.Bold = true;
        }
    };
    EXPECT_EQ(Pixel(1, 3), QColor(Qt::red));
    EXPECT_TRUE(seen.contains("Berilyum") && seen.contains("Lityum"));
    EXPECT_EQ(table.RecNo(), 1);

    // Title clicks name their column.
    TColumn* clicked = nullptr;
    grid.OnTitleClick = [&](TColumn* c) { clicked = c; };
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicked, ad);

    // Titles and the indicator follow the options.
    grid.SetOptions(grid.Options() & ~(dgTitles | dgIndicator));
    EXPECT_FALSE(grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
}

// What was done to the default columns (a width, a hidden column, an order) stays while the dataset
// is closed and opened again with the same fields, and while its fields announce a change that leaves
// them the same; other fields get columns of their own.
TEST_F(DBGrid, DefaultColumnsKeepTheirSettingsWhileTheFieldsStay)
{
    grid.SetDataSource(&source);
    ShowActive(grid);
    const int defaultWidth = grid.columnWidth(1);
    grid.Columns()[1]->SetWidth(150);
    grid.Columns()[2]->SetVisible(false);
    grid.Columns()[0]->SetIndex(3);
    const auto expectKept = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(grid.Columns().State(), csDefault);
        ASSERT_EQ(grid.Columns().Count(), table.FieldCount());
        EXPECT_EQ(grid.Model()->ColumnField(0), table.FieldByName("AD"));
        EXPECT_EQ(grid.Model()->ColumnField(3), table.FieldByName("ID"));
        EXPECT_EQ(grid.columnWidth(0), 150);
        EXPECT_TRUE(grid.isColumnHidden(1));
        EXPECT_EQ(grid.Model()->rowCount(), table.RecordCount());
    };
    table.Close();
    EXPECT_EQ(grid.Model()->rowCount(), 0);
    table.Open();
    expectKept("opened again");
    table.ChangeFieldType(table.FieldByName("EK0"), ftString);
    expectKept("layout announced");

    table.Close();
    table.AddFieldDef("YENI", ftInteger);
    table.Open();
    EXPECT_EQ(grid.Columns().Count(), table.FieldCount());
    EXPECT_EQ(grid.Model()->ColumnField(1), table.FieldByName("AD"));
    EXPECT_EQ(grid.columnWidth(1), defaultWidth);
    EXPECT_FALSE(grid.isColumnHidden(2));
}

TEST_F(DBGrid, CurrentCellStaysThroughMovesWithControlsDisabled)
{
    grid.SetDataSource(&source);
    ShowActive(grid);
    table.SetRecNo(3);
    grid.SetSelectedIndex(2);
    // Moved away and back, or to another record, while the controls were disabled.
    for (int back : {3, 5}) {
        table.DisableControls();
        table.Last();
        table.SetRecNo(back);
        table.EnableControls();
        EXPECT_EQ(grid.currentIndex().row(), back - 1);
        EXPECT_EQ(grid.SelectedIndex(), 2);
    }
}

TEST_F(DBGrid, AnInsertDroppedWithEscGoesBackToTheRecordItStartedAt)
{
    grid.SetDataSource(&source);
    ShowActive(grid);
    table.SetRecNo(2);
    Type("{INS}");
    ASSERT_EQ(table.State(), dsInsert);
    Type("{ESC}");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helyum");
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

// Keys on a new row, as the grid base has them: Down and Up post a filled row and move on, or drop an
// untouched one and stay; Tab stays in the row; Esc drops it.
TEST_F(DBGrid, KeysOnAnInsertedRowPostOrDropItAndMoveOn)
{
    grid.SetDataSource(&source);
    ShowActive(grid);
    auto ad = [&](int row) { return table.AtRow(row, [&] { return table.FieldByName("AD")->AsString(); }); };
    struct Case {
        const char* keys;     // after Insert on Lityum (row 2), in the AD column
        TDataSetState state;  // then
        int rows;             // records
        int row;              // current row
        const char* at;       // AD of the current record
    } cases[] = {
        {"Neon{DOWN}", dsBrowse, 7, 3, "Lityum"}, {"Neon{UP}", dsBrowse, 7, 1, "Helyum"},
        {"{DOWN}", dsBrowse, 6, 2, "Lityum"},     {"{UP}", dsBrowse, 6, 1, "Helyum"},
        {"Neon{TAB}", dsInsert, 7, 2, "Neon"},    {"Neon{ESC}{ESC}", dsBrowse, 6, 2, "Lityum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        table.SetRecNo(3);
        grid.SetSelectedIndex(1);
        grid.setFocus();
        Type("{INS}");
        ASSERT_EQ(table.State(), dsInsert);
        ASSERT_EQ(grid.currentIndex().row(), 2);
        Type(c.keys);
        EXPECT_EQ(table.State(), c.state);
        EXPECT_EQ(grid.Model()->rowCount(), c.rows);
        EXPECT_EQ(grid.currentIndex().row(), c.row);
        EXPECT_EQ(table.RecNo(), c.row + 1);
        EXPECT_EQ(table.FieldByName("AD")->AsString(), c.at);
        if (c.rows == 7 && c.state == dsBrowse) {
            EXPECT_EQ(ad(2), "Neon");
        }
        if (table.State() == dsInsert)
            Type("{ESC}{ESC}");
        if (grid.Model()->rowCount() == 7) {
            table.SetRecNo(3);
            table.Delete();
        }
    }
}

// A title click leaves the current record, and what is typed in it, where it is; the grid scrolled
// down or not.
TEST_F(DBGrid, TitleClicksLeaveTheCurrentRecord)
{
    grid.SetDataSource(&source);
    grid.resize(360, 110);
    ShowActive(grid);
    int clicks = 0;
    grid.OnTitleClick = [&](TColumn*) { ++clicks; };
    QHeaderView* header = grid.horizontalHeader();
    auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    table.SetRecNo(4);
    grid.SetSelectedIndex(1);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 1);
    for (int column : {0, 2, 1}) {
        clickTitle(column);
        EXPECT_EQ(table.RecNo(), 4) << column;
        EXPECT_EQ(grid.currentIndex().row(), 3);
        EXPECT_EQ(grid.SelectedIndex(), 1);
    }
    // A new row half filled stays new, unposted.
    grid.setFocus();
    Type("{INS}Neon");
    clickTitle(2);
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    grid.setFocus();
    Type("{ESC}{ESC}");
    EXPECT_EQ(grid.Model()->rowCount(), 6);
    EXPECT_EQ(clicks, 4);
}

TEST_F(DBGrid, MultiSelectKeepsBookmarksInRowOrder)
{
    grid.SetDataSource(&source);
    grid.SetOptions(grid.Options() | dgMultiSelect);
    ShowActive(grid);
    auto click = [&](int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, CellCenter(grid, 1, row));
    };
    click(3);
    EXPECT_EQ(grid.SelectedRows().Count(), 1);
    click(1, Qt::ControlModifier);
    click(5, Qt::ControlModifier);
    ASSERT_EQ(grid.SelectedRows().Count(), 3);
    QStringList picked;
    for (int i = 0; i < grid.SelectedRows().Count(); ++i) {
        table.GotoBookmark(grid.SelectedRows()[i]);
        picked << table.FieldByName("AD")->AsString();
    }
    EXPECT_EQ(picked, QStringList({"Helyum", "Berilyum", "Karbon"}));
    EXPECT_EQ(Pixel(1, 1).name(), ColorToQColor(clHighlight).name());
    click(3, Qt::ControlModifier);  // off again
    EXPECT_EQ(grid.SelectedRows().Count(), 2);

    click(0);
    Type("{+DOWN}{+DOWN}");
    EXPECT_EQ(grid.SelectedRows().Count(), 3);
    Type("{DOWN}");
    EXPECT_EQ(grid.SelectedRows().Count(), 0);

    grid.SetOptions(grid.Options() & ~dgMultiSelect);
    EXPECT_EQ(grid.SelectedRows().Count(), 0);
}

TEST_F(DBGrid, FrozenColumnsStayWhenTheGridScrollsSideways)
{
    grid.SetDataSource(&source);
    for (int i = 0; i < grid.Columns().Count(); ++i)
        grid.Columns()[i]->SetWidth(90);
    grid.SetFixedCols(2);
    ShowActive(grid);
    const int left = grid.CellRect(0, 0).left();
    const int second = grid.CellRect(1, 0).left();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid.CellRect(0, 0).left(), left);
    EXPECT_EQ(grid.CellRect(1, 0).left(), second);
    EXPECT_EQ(grid.CellRect(2, 0), QRect());  // scrolled away under the frozen ones

    // A click into a frozen column (the frozen view lies over the grid there) moves the cursor too.
    const QPoint at = grid.mapToGlobal(grid.CellRect(1, 4).center());
    QWidget* frozen = QApplication::widgetAt(at);
    ASSERT_NE(frozen, nullptr);
    ASSERT_NE(frozen, grid.viewport());
    QTest::mouseClick(frozen, Qt::LeftButton, {}, frozen->mapFromGlobal(at));
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_EQ(grid.SelectedIndex(), 1);

    grid.SetFixedCols(0);
    EXPECT_EQ(grid.CellRect(0, 0), QRect());
}

}  // namespace

namespace {

// Columns of the cell's pixels that the text darkens.
int InkedColumns(TJvDBGrid& grid, int column, int row)
{
    grid.viewport()->repaint();
    const QImage image = grid.grab().toImage();
    const QRect cell = grid.CellRect(column, row).adjusted(1, 1, -1, -1);
    int inked = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() < 96) {
                ++inked;
                break;
            }
    return inked;
}

}  // namespace

// The cells keep their face when the program's Windows fonts come in later (as the first form that
// needs them loads them), and it is the face the forms get for the same font.
TEST(DBGridFont, CellsKeepTheirFaceWhenTheWindowsFontsLoad)
{
    TJvMemoryData table;
    table.AddFieldDef("AD", ftString, 30);
    table.Open();
    for (const char* text : {"Hidrojen Helyum", "Lityum Berilyum"}) {
        table.Append();
        table.FieldByName("AD")->SetAsString(QString::fromLatin1(text));
        table.Post();
    }
    table.Last();
    TDataSource source;
    source.SetDataSet(&table);
    TJvDBGrid grid;
    grid.SetDataSource(&source);
    grid.resize(400, 150);
    ShowActive(grid);
    const int before = InkedColumns(grid, 0, 0);
    ASSERT_GT(before, 20);
    platform::LoadWindowsFonts();
    EXPECT_EQ(InkedColumns(grid, 0, 0), before);
    EXPECT_EQ(QFontInfo(grid.Columns()[0]->Font().ToQFont()).family(),
              QFontInfo(platform::WindowsFont(grid.Columns()[0]->Font().Name, 11)).family());
}
