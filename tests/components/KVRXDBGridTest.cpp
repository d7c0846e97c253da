// The library's data grid on a memory table, as a user drives it: striped rows (read back as
// pixels), the in-place editors chosen by field type and writing through the field, the keys, the
// multi-select filter fragment, the memo panel and the date-and-time group (through a service
// double), the shared popup form with its menu and host, and the entry points of the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "components/KVRXDBGridLayout.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/InputDialogs.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TsDBMemo.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/MemoryTable.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void Type(const QString& script) { testsupport::TypeKeys(nullptr, script); }

// Columns of the table, in order.
enum { cID, cAD, cTARIH, cSAAT, cZAMAN, cAKTIF, cDURUM, cNOTLAR };

struct KVRXDBGridMemory : testsupport::MemoryTableTest {
    QTemporaryDir dir;
    testsupport::FakeKvGenel service{dir.path()};
    testsupport::RecordingGridCommands commands;
    testsupport::ScopedGridCommands installed{&commands};
    std::unique_ptr<testsupport::GridWindow> view;
    TKVRXDBGrid* grid = nullptr;
    int rows = 4;

    void SetUp() override
    {
        const char* names[] = {"Hidrojen", "Helyum", "Lityum", "Berilyum"};
        Fill({{"ID", ftInteger},
              {"AD", ftString, 20},
              {"TARIH", ftDate},
              {"SAAT", ftTime},
              {"ZAMAN", ftTimeStamp},
              {"AKTIF", ftBoolean},
              {"DURUM", ftSmallint},
              {"NOTLAR", ftMemo}},
             rows, [&](int i) {
                 table.FieldByName("ID")->SetAsInteger(i + 1);
                 table.FieldByName("AD")->SetAsString(QString::fromUtf8(names[i % 4]));
                 table.FieldByName("TARIH")->SetAsDateTime(EncodeDate(2024, 3, 1 + i % 28));
                 table.FieldByName("SAAT")->SetAsDateTime(EncodeTime(9, i, 0, 0));
                 table.FieldByName("ZAMAN")->SetAsDateTime(EncodeDate(2024, 3, 15) + EncodeTime(9, 0, 0, 0));
                 table.FieldByName("AKTIF")->SetAsBoolean(false);
                 table.FieldByName("DURUM")->SetAsInteger(0);
                 table.FieldByName("NOTLAR")->SetAsString(QStringLiteral("not %1").arg(i + 1));
             });
        view = std::make_unique<testsupport::GridWindow>(&source, &service, QSize(900, 260));
        grid = view->grid;
    }

    void Cell(int column, int row) { view->Cell(column, row); }
    void Paint() { view->Paint(); }
    QWidget* ShownEditor() const
    {
        for (QWidget* e : std::initializer_list<QWidget*>{grid->DateEditor(), grid->TimeEditor(), grid->CheckEditor()})
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Every editor showing stands inside the current cell, bound to its field.
    void ExpectEditorOnlyOverTheCurrentCell(const char* step)
    {
        SCOPED_TRACE(step);
        Paint();
        QWidget* shown = ShownEditor();
        if (!shown)
            return;
        const QRect cell = grid->CurrentCellRect();
        ASSERT_TRUE(cell.isValid());
        EXPECT_TRUE(cell.contains(shown->geometry())) << shown->metaObject()->className();
        EXPECT_TRUE(grid->viewport()->geometry().contains(shown->geometry()));
    }
    void Wheel(int notches, QWidget* over = nullptr) { testsupport::TurnWheel(*view, notches, over); }
    void ClickAt(int column, int row, int y)
    {
        const QRect cell = grid->CellRect(column, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->viewport()->mapFrom(grid, QPoint(cell.center().x(), y)));
        Paint();
    }
    QColor Pixel(int column, int row)
    {
        const QImage image = grid->grab().toImage();
        const QRect cell = grid->CellRect(column, row);
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }
};

TEST_F(KVRXDBGridMemory, StripesOddRecordsUnlessTheProgramColoursTheCells)
{
    Cell(cID, 0);
    EXPECT_EQ(grid->StripeColor(), 0xFFF4EA);
    const QColor stripe(0xEA, 0xF4, 0xFF);
    const QColor window = ColorToQColor(clWindow);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Pixel(cAD, row), row % 2 == 0 ? stripe : window) << row;  // records 1 and 3
    // A column of its own colour is not striped.
    grid->Columns()[cTARIH]->SetColor(clRed);
    Paint();
    EXPECT_EQ(Pixel(cTARIH, 0), ColorToQColor(clRed));

    // A handler of the program's own switches the stripes off, and sees the selection colours.
    QList<int> highlighted;
    grid->OnGetCellParams = [&](QObject*, TField*, TFont& font, int& background, bool highlight) {
        if (highlight) {
            EXPECT_EQ(background, clHighlight);
            EXPECT_EQ(font.Color, clHighlightText);
            highlighted << background;
        }
    };
    Paint();
    EXPECT_EQ(Pixel(cAD, 0), window);
    EXPECT_FALSE(highlighted.isEmpty());

    grid->OnGetCellParams = nullptr;
    grid->SetStripeColor(clNone);
    Paint();
    EXPECT_EQ(Pixel(cAD, 0), window);
}

TEST_F(KVRXDBGridMemory, ChoosesTheInPlaceEditorByFieldAndColumn)
{
    grid->SetBoolControlsList({"AKTIF", "durum"});
    struct Case {
        int column;
        int dropDownRows;
        bool stampListed;
        QWidget* editor;
    } cases[] = {
        {cTARIH, 7, false, grid->DateEditor()},
        {cZAMAN, 7, false, grid->DateEditor()},
        {cZAMAN, 7, true, nullptr},              // the date-and-time group instead
        {cZAMAN, 99, true, grid->TimeEditor()},  // a time-only column
        {cZAMAN, 99, false, grid->TimeEditor()},
        {cSAAT, 7, false, grid->TimeEditor()},
        {cAKTIF, 7, false, grid->CheckEditor()},
        {cDURUM, 7, false, grid->CheckEditor()},
        {cAD, 7, false, nullptr},
        {cNOTLAR, 7, false, nullptr},
    };
    for (const Case& c : cases) {
        grid->Columns()[c.column]->SetDropDownRows(c.dropDownRows);
        grid->SetTStampControlsList(c.stampListed ? QStringList{"ZAMAN"} : QStringList());
        Cell(cID, 1);
        Cell(c.column, 1);
        EXPECT_EQ(ShownEditor(), c.editor) << c.column << " " << c.dropDownRows;
        if (!c.editor)
            continue;
        // Laid over the focused cell, inside it, bound to its field.
        const QRect cell = grid->CellRect(c.column, 1);
        const int inset = c.editor == grid->CheckEditor() ? 2 : 0;
        EXPECT_EQ(c.editor->geometry(), cell.adjusted(inset, inset, 0, 0)) << c.column;
    }
    EXPECT_EQ(grid->CheckEditor()->DataField(), "DURUM");
    EXPECT_EQ(grid->CheckEditor()->ValueChecked(), "1");
    Cell(cAKTIF, 1);
    EXPECT_EQ(grid->CheckEditor()->ValueChecked(), "True");
    EXPECT_EQ(grid->CheckEditor()->ValueUnchecked(), "False");

    // Leaving the column hides the editor; a read-only grid shows none.
    Cell(cTARIH, 1);
    Type("{LEFT}");
    EXPECT_EQ(ShownEditor(), nullptr);
    grid->SetReadOnly(true);
    Cell(cTARIH, 2);
    EXPECT_EQ(ShownEditor(), nullptr);
    grid->SetReadOnly(false);
    grid->SetOptions(grid->Options() & ~dgEditing);
    Cell(cTARIH, 2);
    EXPECT_EQ(ShownEditor(), nullptr);

    // Over a frozen column, with the grid scrolled sideways, the editor lies on top at the cell.
    grid->SetOptions(grid->Options() | dgEditing);
    for (int i = 0; i < grid->Columns().Count(); ++i)
        grid->Columns()[i]->SetWidth(200);
    grid->SetFixedCols(3);
    Cell(cTARIH, 2);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    Paint();
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(ShownEditor(), grid->DateEditor());
    const QRect frozenCell = grid->CellRect(cTARIH, 2);
    EXPECT_EQ(grid->DateEditor()->pos(), frozenCell.topLeft());
    QWidget* top = grid->childAt(frozenCell.center());
    EXPECT_TRUE(top == grid->DateEditor() || grid->DateEditor()->isAncestorOf(top));
}

TEST_F(KVRXDBGridMemory, TypedDatesAndTimesGoThroughTheEditorsIntoTheField)
{
    // A typed character opens the date edit with it; Enter writes the date and moves on a column.
    Cell(cTARIH, 1);
    Type("15032024{ENTER}");
    EXPECT_EQ(table.FieldByName("TARIH")->AsDateTime(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(grid->SelectedIndex(), cSAAT);
    EXPECT_TRUE(grid->hasFocus());

    // The time edit: typing 17:30 keeps the record's day; Down posts and moves to the next record.
    Type("1730{DOWN}");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecNo(), 3);
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldByName("SAAT")->AsDateTime(), EncodeTime(17, 30, 0, 0));
    EXPECT_EQ(table.FieldByName("TARIH")->AsDateTime(), EncodeDate(2024, 3, 15));

    // A timestamp column marked time-only: the field keeps its date, takes the time.
    grid->Columns()[cZAMAN]->SetDropDownRows(99);
    Cell(cZAMAN, 0);
    Type("0745{TAB}");
    EXPECT_EQ(grid->SelectedIndex(), cAKTIF);
    EXPECT_EQ(table.FieldByName("ZAMAN")->AsDateTime(), EncodeDate(2024, 3, 15) + EncodeTime(7, 45, 0, 0));

    // The date edit on a timestamp writes the day and keeps the time of day; Up hands back to the
    // grid, which posts and moves up.
    grid->Columns()[cZAMAN]->SetDropDownRows(7);
    Cell(cZAMAN, 2);
    Type("01012025{UP}");
    EXPECT_EQ(table.RecNo(), 2);
    table.SetRecNo(3);
    EXPECT_EQ(table.FieldByName("ZAMAN")->AsDateTime(), EncodeDate(2025, 1, 1) + EncodeTime(9, 0, 0, 0));

    // F2 focuses the editor; a blanked date clears the field.
    Cell(cTARIH, 3);
    Type("{F2}");
    EXPECT_TRUE(grid->DateEditor()->hasFocus());
    Type("{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{ENTER}");
    EXPECT_TRUE(table.FieldByName("TARIH")->IsNull());
    table.Cancel();
}

TEST_F(KVRXDBGridMemory, TheCheckBoxWritesTrueFalseOrOneZero)
{
    grid->SetBoolControlsList({"AKTIF", "DURUM"});
    grid->CheckEditor()->SetCaption2("Evet;Hayır");
    Cell(cAKTIF, 0);
    Type(" ");
    EXPECT_TRUE(table.FieldByName("AKTIF")->AsBoolean());
    EXPECT_TRUE(grid->CheckEditor()->hasFocus());
    EXPECT_EQ(grid->CheckEditor()->Caption(), "Evet");
    Type("{ENTER}");  // back to the grid, one column on
    EXPECT_EQ(grid->SelectedIndex(), cDURUM);
    Paint();
    Type(" ");
    EXPECT_EQ(table.FieldByName("DURUM")->AsInteger(), 1);
    Type("{DOWN}");
    EXPECT_EQ(table.RecNo(), 2);
    table.SetRecNo(1);
    EXPECT_EQ(table.FieldByName("DURUM")->AsInteger(), 1);
    EXPECT_TRUE(table.FieldByName("AKTIF")->AsBoolean());
}

TEST_F(KVRXDBGridMemory, TypingIntoANewRecordsEditorFillsTheNewRecord)
{
    // The editors lie inside the grid: the focus going to one does not leave the grid, so the new
    // record (nothing typed in it yet) stays, and no other record is touched.
    grid->SetBoolControlsList({"AKTIF"});
    const struct {
        int column;
        const char* keys;
        std::function<bool(TField*)> written;
    } cases[] = {
        {cTARIH, "05062024{ENTER}", [](TField* f) { return f->AsDateTime() == EncodeDate(2024, 6, 5); }},
        {cSAAT, "1030{ENTER}", [](TField* f) { return f->AsDateTime() == EncodeTime(10, 30, 0, 0); }},
        {cAKTIF, " ", [](TField* f) { return f->AsBoolean(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        Cell(c.column, 1);
        Type("{INS}");
        Paint();
        ASSERT_EQ(table.State(), dsInsert);
        Type(c.keys);
        EXPECT_EQ(table.State(), dsInsert);
        EXPECT_TRUE(table.FieldByName("ID")->IsNull());
        EXPECT_TRUE(c.written(grid->Columns()[c.column]->Field()));
        table.Cancel();
        EXPECT_EQ(table.RecordCount(), 4);
        for (int rec = 1; rec <= 4; ++rec) {
            table.SetRecNo(rec);
            EXPECT_EQ(table.FieldByName("TARIH")->AsDateTime(), EncodeDate(2024, 3, rec)) << rec;
            EXPECT_EQ(table.FieldByName("SAAT")->AsDateTime(), EncodeTime(9, rec - 1, 0, 0)) << rec;
            EXPECT_FALSE(table.FieldByName("AKTIF")->AsBoolean()) << rec;
        }
    }
}

// A click reaches every kind of cell: single, double, and from inside the date editor of another
// cell. The current cell moves there and that cell's editor (if any) lies over it.
TEST_F(KVRXDBGridMemory, ClicksMoveTheCurrentCellOnEveryColumnKind)
{
    grid->SetBoolControlsList({"AKTIF"});
    for (int i = 0; i < grid->Columns().Count(); ++i)
        grid->Columns()[i]->SetWidth(100);
    service.onPanel = [](QWidget*) { return int(QDialog::Rejected); };
    const std::pair<int, QWidget*> columns[] = {{cID, nullptr},
                                                {cAD, nullptr},
                                                {cTARIH, grid->DateEditor()},
                                                {cSAAT, grid->TimeEditor()},
                                                {cZAMAN, grid->DateEditor()},
                                                {cAKTIF, grid->CheckEditor()},
                                                {cDURUM, nullptr},
                                                {cNOTLAR, nullptr}};
    enum How { Single, Double, FromDateEditor };
    for (How how : {Single, Double, FromDateEditor}) {
        for (const auto& [column, editor] : columns) {
            SCOPED_TRACE(testing::Message() << "how " << how << " column " << column);
            Cell(how == FromDateEditor ? cTARIH : cID, 0);
            if (how == FromDateEditor) {
                Type("{F2}");
                ASSERT_TRUE(grid->DateEditor()->hasFocus());
            }
            const int row = column == cTARIH && how == FromDateEditor ? 2 : 1 + column % 3;
            const QPoint at = grid->CellRect(column, row).center();
            QWidget* target = grid->childAt(at);
            ASSERT_TRUE(target == grid->viewport()) << (target ? target->metaObject()->className() : "none");
            const QPoint local = grid->viewport()->mapFrom(grid, at);
            // A double click arrives as a click, then the double click's own press and release.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, local);
            if (how == Double)
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, local);
            Paint();
            EXPECT_EQ(grid->currentIndex().row(), row);
            EXPECT_EQ(grid->currentIndex().column(), column);
            EXPECT_EQ(table.RecNo(), row + 1);
            EXPECT_EQ(ShownEditor(), editor);
            if (editor)
                EXPECT_EQ(editor->geometry().topLeft(), grid->CellRect(column, row).topLeft() +
                                                            (editor == grid->CheckEditor() ? QPoint(2, 2) : QPoint()));
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && focus->isVisible());
            Type("{ESC}{ESC}");
            table.Cancel();
        }
    }
}

// Every in-place editor stands inside its own cell: a click on the top, middle or bottom of the cell
// below moves there, and what is typed then goes into that row, not into the row above.
TEST_F(KVRXDBGridMemory, EditorsStandInsideTheirCellAndAClickOnTheRowBelowMovesThere)
{
    grid->SetBoolControlsList({"AKTIF"});
    struct Case {
        int column;
        QWidget* editor;
        const char* typed;
        const char* field;
        const char* row1;  // the row above keeps it
        const char* row2;  // the clicked row takes it
    } cases[] = {
        {cTARIH, grid->DateEditor(), "15031970", "TARIH", "02.03.2024", "15.03.1970"},
        {cSAAT, grid->TimeEditor(), "0915", "SAAT", "09:01:00", "09:15:00"},
        {cZAMAN, grid->DateEditor(), "01042024", "ZAMAN", "15.03.2024 09:00:00", "01.04.2024 09:00:00"},
        {cAKTIF, grid->CheckEditor(), " ", "AKTIF", "False", "True"},
    };
    auto value = [&](const char* field, int row) {
        return table.AtRow(row, [&] { return table.FieldByName(field)->AsString(); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        for (int part = 0; part < 3; ++part) {
            Cell(c.column, 1);
            ASSERT_EQ(ShownEditor(), c.editor);
            ExpectEditorOnlyOverTheCurrentCell("over row 1");
            const QRect below = grid->CellRect(c.column, 2);
            ClickAt(c.column, 2, part == 0 ? below.top() : part == 1 ? below.center().y() : below.bottom());
            EXPECT_EQ(grid->currentIndex().row(), 2) << part;
            EXPECT_EQ(ShownEditor(), c.editor);
            ExpectEditorOnlyOverTheCurrentCell("over row 2");
        }
        Cell(c.column, 1);
        ClickAt(c.column, 2, grid->CellRect(c.column, 2).center().y());
        Type(QStringLiteral("{^A}") + c.typed + "{ENTER}{DOWN}");
        EXPECT_EQ(table.State(), dsBrowse);
        EXPECT_EQ(value(c.field, 1), c.row1);
        EXPECT_EQ(value(c.field, 2), c.row2);
    }
}

struct KVRXDBGridLong : KVRXDBGridMemory {
    void SetUp() override
    {
        rows = 60;
        KVRXDBGridMemory::SetUp();
    }
    QString Date(int row)
    {
        return table.AtRow(row, [&] { return table.FieldByName("TARIH")->AsString(); });
    }
};

// The current cell's editor follows its cell: it goes when the cell leaves the view by the wheel,
// the scroll bar, a resize or the cursor moved by code, and a click on the row shown where it stood
// moves there; F2 and typed keys bring the cell back first.
TEST_F(KVRXDBGridLong, EditorsFollowTheirCellThroughScrollsAndMoves)
{
    enum Scroll { ByWheel, ByWheelOverTheEditor, ByPage, ByResize, ByCode };
    for (Scroll scroll : {ByWheel, ByWheelOverTheEditor, ByPage, ByResize, ByCode}) {
        SCOPED_TRACE(scroll);
        view->window.resize(900, 260);
        Cell(cTARIH, 4);
        ASSERT_EQ(ShownEditor(), grid->DateEditor());
        const QRect before = grid->DateEditor()->geometry();
        switch (scroll) {
        case ByWheel:
            Wheel(10);
            break;
        case ByWheelOverTheEditor:
            Wheel(10, grid->DateEditor());
            break;
        case ByPage: {
            QScrollBar* bar = grid->verticalScrollBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 20));
            Paint();
            break;
        }
        case ByResize:
            view->window.resize(900, 110);
            Paint();
            break;
        case ByCode:
            table.SetRecNo(40);
            Paint();
            break;
        }
        ExpectEditorOnlyOverTheCurrentCell("scrolled");
        if (scroll == ByCode)
            EXPECT_EQ(grid->currentIndex().row(), 39);
        if (scroll == ByCode || scroll == ByResize)
            continue;
        ASSERT_EQ(table.RecNo(), 5);
        ASSERT_FALSE(grid->CellRect(cTARIH, 4).isValid());
        // A click where the editor stood goes to the row shown there.
        const int row = grid->rowAt(grid->viewport()->mapFrom(grid, before.center()).y());
        ASSERT_GT(row, 4);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->viewport()->mapFrom(grid, before.center()));
        Paint();
        EXPECT_EQ(grid->currentIndex().row(), row);
        ExpectEditorOnlyOverTheCurrentCell("clicked");
        Type("{^A}09091999{ENTER}{DOWN}");
        EXPECT_EQ(Date(4), "05.03.2024");
        EXPECT_EQ(Date(row), "09.09.1999");
        table.SetRecNo(row + 1);
        table.Edit();
        table.FieldByName("TARIH")->SetAsDateTime(EncodeDate(2024, 3, 1 + row % 28));
        table.Post();

        // F2 after a scroll brings the cell back before the editor takes the focus.
        Cell(cTARIH, 4);
        Wheel(10);
        ASSERT_FALSE(grid->CellRect(cTARIH, 4).isValid());
        Type("{F2}");
        Paint();
        ASSERT_TRUE(grid->CellRect(cTARIH, 4).isValid());
        EXPECT_TRUE(grid->DateEditor()->hasFocus());
        ExpectEditorOnlyOverTheCurrentCell("F2");
        // What was typed stays through a scroll while the record stays.
        Type("{^A}07071977");
        Wheel(10);
        EXPECT_FALSE(grid->DateEditor()->isVisible());
        Wheel(-10);
        Type("{ENTER}{DOWN}");
        EXPECT_EQ(Date(4), "07.07.1977");
        table.SetRecNo(5);
        table.Edit();
        table.FieldByName("TARIH")->SetAsDateTime(EncodeDate(2024, 3, 5));
        table.Post();
    }

    // Text kept through a scroll goes into its own field, in its record, when the grid moves on to
    // another column.
    Cell(cTARIH, 4);
    Type("{F2}{^A}08081988");
    Wheel(10);
    Type("{RIGHT}");
    EXPECT_EQ(grid->SelectedIndex(), cSAAT);
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_EQ(table.FieldByName("TARIH")->AsString(), "08.08.1988");
    ExpectEditorOnlyOverTheCurrentCell("next column");
    Type("{ESC}{ESC}");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Date(4), "05.03.2024");
}

// A value refused by an editor or by the grid's own line editor is shown to the user; the focus stays
// on a visible control, and a click on another row still moves there.
TEST_F(KVRXDBGridMemory, RefusedValuesAreShownAndTheFocusStaysVisible)
{
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installed{&boxes};
    auto clickRow = [&](int column, int row) {
        const QPoint at = grid->viewport()->mapFrom(grid, grid->CellRect(column, row).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    Cell(cAD, 1);
    Type("Neon{TAB}31132024{ENTER}");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Invalid Date");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, grid->DateEditor());
    EXPECT_TRUE(focus && focus->isVisible());
    EXPECT_EQ(grid->SelectedIndex(), cTARIH);  // still there, to be corrected
    Type("{ESC}");
    clickRow(cAD, 3);
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Neon");
    EXPECT_EQ(table.FieldByName("TARIH")->AsDateTime(), EncodeDate(2024, 3, 2));

    Cell(cID, 0);
    Type("7a{ENTER}");
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, "'7a' is not a valid integer value");
    // The line editor keeps the text in its cell, as the date editor does; Esc drops it.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "7a");
    Type("{ESC}");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    clickRow(cID, 2);
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.State(), dsBrowse);
    table.SetRecNo(1);
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 1);
}

// A message box in a window of its own: it takes the focus and runs the events while it shows, then
// gives the activation back to the window that had it, as the window system does.
struct WindowedBoxes : platform::MessageBoxes {
    QStringList shown;
    int Show(const QString& text, const QString&, unsigned) override
    {
        shown << text;
        QWidget* before = QApplication::activeWindow();
        QDialog box;
        auto* button = new QPushButton("Tamam", &box);
        box.show();
        QApplication::setActiveWindow(&box);
        button->setFocus();
        QCoreApplication::processEvents();
        box.hide();
        if (before)
            QApplication::setActiveWindow(before);
        return 1;
    }
};

// A text the grid's line editor refuses stays in the editor, in its cell, whatever key or click
// would have left it; the message is shown once. Esc drops it and the grid moves again.
TEST_F(KVRXDBGridMemory, RefusedLineEditorTextKeepsItsCell)
{
    WindowedBoxes boxes;
    testsupport::ScopedMessageBoxes installed{&boxes};
    enum Leave { Down, Up, Tab, BackTab, Enter, Click };
    for (Leave leave : {Down, Up, Tab, BackTab, Enter, Click}) {
        SCOPED_TRACE(leave);
        boxes.shown.clear();
        Cell(cDURUM, 1);
        Type("--");
        switch (leave) {
        case Down:
            Type("{DOWN}");
            break;
        case Up:
            Type("{UP}");
            break;
        case Tab:
            Type("{TAB}");
            break;
        case BackTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Enter:
            Type("{ENTER}");
            break;
        case Click:
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid->viewport()->mapFrom(grid, grid->CellRect(cAD, 3).center()));
            break;
        }
        EXPECT_EQ(boxes.shown.size(), 1) << boxes.shown.join(" | ").toStdString();
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, cDURUM));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_EQ(edit->text(), "--");
        EXPECT_EQ(table.RecNo(), 2);
        // Esc drops the text; the grid moves again and nothing was written.
        Type("{ESC}{ESC}{DOWN}");
        EXPECT_EQ(table.RecNo(), 3);
        EXPECT_EQ(table.State(), dsBrowse);
        table.SetRecNo(2);
        EXPECT_EQ(table.FieldByName("DURUM")->AsInteger(), 0);
        EXPECT_EQ(boxes.shown.size(), 1) << boxes.shown.join(" | ").toStdString();
    }
}

// A right-click leaves the current cell and its pending edit alone; the popup menu still opens.
TEST_F(KVRXDBGridMemory, RightClickOnAnotherRowKeepsTheCurrentRowAndItsEdit)
{
    grid->SetBoolControlsList({"AKTIF"});
    QMenu menu;
    menu.addAction("Bir");
    grid->SetPopupMenu(&menu);
    const std::pair<int, const char*> typed[] = {{cAD, "Neon"}, {cTARIH, "0102"}, {cSAAT, "1730"}, {cAKTIF, " "}};
    for (const auto& [column, keys] : typed) {
        SCOPED_TRACE(column);
        Cell(column, 1);
        Type(keys);
        QWidget* editing = QApplication::focusWidget();
        const auto* line = qobject_cast<QLineEdit*>(editing);
        const QString text = line ? line->text() : QString();
        const TDataSetState state = table.State();
        testsupport::RightClickCell(grid, grid->viewport()->mapFrom(grid, grid->CellRect(cID, 3).center()));
        EXPECT_TRUE(menu.isVisible());
        menu.close();
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, column));
        EXPECT_EQ(table.RecNo(), 2);
        EXPECT_EQ(table.State(), state);
        EXPECT_EQ(QApplication::focusWidget(), editing);
        EXPECT_TRUE(editing->isVisible());
        if (line)
            EXPECT_EQ(line->text(), text);
        // Nothing was posted: dropping the edit leaves the record as it was.
        Type("{ESC}{ESC}");
        table.Cancel();
        table.SetRecNo(2);
        EXPECT_EQ(table.FieldByName("AD")->AsString(), "Helyum");
        EXPECT_EQ(table.FieldByName("TARIH")->AsDateTime(), EncodeDate(2024, 3, 2));
        EXPECT_EQ(table.FieldByName("SAAT")->AsDateTime(), EncodeTime(9, 1, 0, 0));
        EXPECT_FALSE(table.FieldByName("AKTIF")->AsBoolean());
    }
}

// Typing into the current cell after it was scrolled out of sight brings it back into view, with
// its editor over it.
TEST_F(KVRXDBGridMemory, TypingIntoACellScrolledOutOfSightScrollsItBack)
{
    for (int i = 0; i < grid->Columns().Count(); ++i)
        grid->Columns()[i]->SetWidth(260);
    const std::pair<int, const char*> typed[] = {{cTARIH, "15032024"}, {cSAAT, "1730"}, {cAD, "Neon"}};
    for (const auto& [column, keys] : typed) {
        SCOPED_TRACE(column);
        Cell(column, 1);
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        Paint();
        ASSERT_FALSE(grid->CellRect(column, 1).isValid());
        Type(keys);
        Paint();
        const QRect cell = grid->CellRect(column, 1);
        ASSERT_TRUE(cell.isValid());
        EXPECT_TRUE(grid->viewport()->geometry().contains(cell.center()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isVisible());
        EXPECT_TRUE(QRect(focus->mapTo(grid, QPoint()), focus->size()).contains(cell.center()));
        Type("{ESC}{ESC}");
        table.Cancel();
    }
}

// The date editor shows the whole date beside its button, however narrow the column; the cell
// under the check box shows no text of its own.
TEST_F(KVRXDBGridMemory, EditorsShowTheirWholeValueAndHideTheCellsText)
{
    grid->SetBoolControlsList({"DURUM"});
    grid->Columns()[cTARIH]->SetWidth(60);
    Cell(cTARIH, 1);
    TKvDGDateEdit* date = grid->DateEditor();
    ASSERT_TRUE(date->isVisible());
    EXPECT_EQ(date->text(), "02.03.2024");
    const int frame = date->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, date);
    const int textEnd = frame + 2 + date->fontMetrics().horizontalAdvance(date->text());
    EXPECT_LE(textEnd, date->Button()->geometry().left());
    EXPECT_GE(date->width(), grid->CellRect(cTARIH, 1).width());

    // Under the check box the cell paints only its background.
    table.SetRecNo(2);
    table.Edit();
    table.FieldByName("DURUM")->SetAsInteger(1);
    table.Post();
    Cell(cDURUM, 1);
    ASSERT_TRUE(grid->CheckEditor()->isVisible());
    // The viewport alone: the check box lies over it, on the grid.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect inGrid = grid->CellRect(cDURUM, 1).adjusted(1, 1, -1, -1);
    const QRect cell(grid->viewport()->mapFrom(grid, inGrid.topLeft()), inGrid.size());
    const QColor background = image.pixelColor(cell.right() - 1, cell.center().y());
    int other = 0;
    for (int x = cell.left(); x < cell.right(); ++x)
        for (int y = cell.top(); y < cell.bottom(); ++y)
            other += image.pixelColor(x, y) != background;
    EXPECT_EQ(other, 0);
}

TEST_F(KVRXDBGridMemory, ReadOnlyGridLetsKeysToTheBaseGrid)
{
    grid->SetReadOnly(true);
    Cell(cTARIH, 1);
    Type("5{F2}");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_FALSE(grid->DateEditor()->hasFocus());
    EXPECT_TRUE(service.panelTitles.isEmpty());
}

TEST_F(KVRXDBGridMemory, ReadOnlyColumnsTakeNoEditsThroughTheirEditorsOrPanels)
{
    grid->SetBoolControlsList({"AKTIF"});
    grid->SetTStampControlsList({"ZAMAN"});
    for (int column : {cTARIH, cSAAT, cZAMAN, cAKTIF, cNOTLAR})
        grid->Columns()[column]->SetReadOnly(true);
    const std::pair<int, const char*> typed[] = {
        {cTARIH, "01012025{ENTER}"}, {cSAAT, "1130{ENTER}"}, {cZAMAN, "5{F2}"}, {cAKTIF, " "}};
    for (const auto& [column, keys] : typed) {
        Cell(column, 1);
        EXPECT_EQ(ShownEditor(), nullptr) << column;
        Type(keys);
        EXPECT_EQ(table.State(), dsBrowse) << column;
    }
    EXPECT_TRUE(service.panelTitles.isEmpty());  // no date-and-time group

    bool readOnly = false;
    service.onPanel = [&](QWidget*) {
        readOnly = TK_KvRxDBGridGenelF::Instance()->MemoBLOB->isReadOnly();
        return int(QDialog::Accepted);
    };
    Cell(cNOTLAR, 1);
    grid->ShowMemoPanel();
    EXPECT_TRUE(readOnly);
}

TEST_F(KVRXDBGridMemory, CtrlEndIsSwallowedWithoutKeyVkEnd)
{
    for (const bool keyEnd : {true, false}) {
        grid->KeyVK_END = keyEnd;
        Cell(cID, 0);
        Type("{^END}");
        EXPECT_EQ(table.RecNo(), keyEnd ? 4 : 1) << keyEnd;
        Cell(cID, 0);
        Type("{END}");  // End alone still works
        EXPECT_EQ(grid->SelectedIndex(), cNOTLAR) << keyEnd;
    }
}

TEST_F(KVRXDBGridMemory, TimestampsListedOpenTheDateAndTimeGroup)
{
    grid->SetTStampControlsList({"ZAMAN"});
    grid->Columns()[cZAMAN]->Title.SetCaption("Kayıt Zamanı");
    Cell(cZAMAN, 1);
    Type("{F2}");
    ASSERT_EQ(service.panelTitles, QStringList({"Tarihi Girişi"}));
    TK_KvRxDBGridGenelF* form = K_KvRxDBGridGenelF;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(service.panels.value(0), form->GroupDATE);
    EXPECT_TRUE(service.keepSizes.value(0));
    EXPECT_EQ(form->GroupDATE->title(), "Kayıt Zamanı");
    EXPECT_EQ(form->sDBDateEdit1->DataField(), "ZAMAN");
    EXPECT_EQ(form->KvDBTimeEdit1->DataSource(), &source);

    // What is still typed goes in with OK; the group's time edit keeps the date.
    service.onPanel = [&](QWidget*) {
        table.Edit();
        form->KvDBTimeEdit1->SetText("18:05");
        return int(QDialog::Accepted);
    };
    Type("1");  // a typed key opens it too
    EXPECT_EQ(service.panelTitles.size(), 2);
    EXPECT_EQ(table.FieldByName("ZAMAN")->AsDateTime(), EncodeDate(2024, 3, 15) + EncodeTime(18, 5, 0, 0));
    // Cancel drops what was typed.
    service.onPanel = [&](QWidget*) {
        form->KvDBTimeEdit1->SetText("20:00");
        return int(QDialog::Rejected);
    };
    Type("{F2}");
    EXPECT_EQ(table.FieldByName("ZAMAN")->AsDateTime(), EncodeDate(2024, 3, 15) + EncodeTime(18, 5, 0, 0));
}

TEST_F(KVRXDBGridMemory, MemoPanelEditsTheFieldAndKeepsItsSizePerField)
{
    Cell(cNOTLAR, 1);
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    service.onPanel = [&](QWidget* panel) {
        EXPECT_EQ(panel, form->PanelBLOB);
        EXPECT_EQ(form->MemoBLOB->toPlainText(), "not 2");
        EXPECT_FALSE(form->MemoBLOB->isReadOnly());
        form->MemoBLOB->setPlainText("ilk satır\nikinci satır");
        panel->resize(400, 220);  // the user resized the window
        return int(QDialog::Accepted);
    };
    const QPoint at = grid->viewport()->mapFrom(grid, grid->CurrentCellRect().center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);  // QTest leaves the button down
    ASSERT_EQ(service.panels.size(), 1);
    EXPECT_FALSE(service.keepSizes.value(0));
    EXPECT_EQ(table.FieldByName("NOTLAR")->AsString(), "ilk satır\r\nikinci satır");
    EXPECT_FALSE(grid->EditorMode());  // no line editor opened under the panel

    const QString sizeFile = service.IniDizini() + "_Liste_NOTLAR.ini";
    TStringList sizes;
    sizes.LoadFromFile(sizeFile);
    EXPECT_EQ(sizes.Values("PANELBLOB_W"), "400");
    EXPECT_EQ(sizes.Values("PANELBLOB_H"), "220");

    // The next time the panel opens in that size; a width that is no number keeps the current one.
    sizes.SetValues("PANELBLOB_W", "geniş");
    sizes.Add("DIGER=1");
    sizes.SaveToFile(sizeFile);
    form->PanelBLOB->resize(337, 153);
    QSize shown;
    service.onPanel = [&](QWidget* panel) {
        shown = panel->size();
        return int(QDialog::Rejected);
    };
    grid->ShowMemoPanel();
    EXPECT_EQ(shown, QSize(337, 220));
    sizes.LoadFromFile(sizeFile);
    EXPECT_EQ(sizes.Values("DIGER"), "1");

    // Read-only grid: read-only memo.
    grid->SetReadOnly(true);
    bool readOnly = false;
    service.onPanel = [&](QWidget*) {
        readOnly = form->MemoBLOB->isReadOnly();
        return int(QDialog::Rejected);
    };
    grid->ShowMemoPanel();
    EXPECT_TRUE(readOnly);
}

TEST_F(KVRXDBGridMemory, WithoutServiceOrOwnerNothingFails)
{
    grid->KvGenel = nullptr;
    grid->SetTStampControlsList({"ZAMAN"});
    Cell(cNOTLAR, 0);
    grid->ShowMemoPanel();
    Cell(cZAMAN, 0);
    Type("{F2}");
    EXPECT_EQ(table.State(), dsBrowse);

    // A grid without owner or parent: its editors live inside it, its layout names have no owner.
    TKVRXDBGrid lone;
    lone.SetDataSource(&source);
    EXPECT_EQ(lone.CheckEditor()->parentWidget(), &lone);
    EXPECT_EQ(GridLayoutFileName(&lone, &service, "_o"), service.GridDizini() + "__o.ini");
    lone.ShowDateTimeGroup();
    lone.ExecuteFindDialog();
    EXPECT_EQ(commands.calls, QStringList({"find"}));
}

// ---- The multi-select filter ----------------------------------------------------------------------

TEST(KVRXDBGridFilter, SelectedValuesAreQuotedByType)
{
    struct Case {
        TFieldType type;
        int size;
        QVariantList values;  // rows 0 and 2 are selected
        TDatabaseType dialect;
        const char* fragment;
    } cases[] = {
        {ftInteger, 0, {3, 5, 8}, TDatabaseType::dbtFirebird, " AND C.ID IN (-1,3,8)"},
        // A chosen NULL is asked for apart, as IN never holds it.
        {ftInteger, 0, {3, 5, QVariant()}, TDatabaseType::dbtFirebird, " AND (C.ID IN (-1,3) OR C.ID IS NULL)"},
        {ftString,
         20,
         {"O'Brien", "x", "a #004"},
         TDatabaseType::dbtFirebird,
         " AND C.ID IN (NULL,'O''Brien','a #' || '004')"},
        {ftDate,
         0,
         {EncodeDate(2024, 3, 5), 0, EncodeDate(2023, 12, 31)},
         TDatabaseType::dbtFirebird,
         " AND C.ID IN (NULL,'5.Mar.2024','31.Dec.2023')"},
        {ftTimeStamp,
         0,
         {EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0), 0, EncodeDate(2024, 3, 6)},
         TDatabaseType::dbtSQLServer,
         " AND C.ID IN (NULL,'5.Mar.2024 14:7:9','6.Mar.2024 0:0:0')"},
        {ftBCD, 2, {"12.50", "1", "-0.05"}, TDatabaseType::dbtFirebird, " AND C.ID IN (-1,12.50,-0.05)"},
    };
    QTemporaryDir dir;
    testsupport::FakeKvGenel service(dir.path());
    for (const Case& c : cases) {
        TJvMemoryData table;
        table.AddFieldDef("ID", c.type, c.size);
        table.Open();
        table.Fields(0)->Origin = "C.ID";
        for (const QVariant& v : c.values) {
            table.Append();
            if (v.isValid())
                table.Fields(0)->SetValue(v);
            table.Post();
        }
        TDataSource source;
        source.SetDataSet(&table);
        TKVRXDBGrid grid;
        grid.KvGenel = &service;
        service.dialect = c.dialect;
        grid.SetDataSource(&source);
        grid.F_FieldOrigin = "C.ID";
        grid.F_FilterGroup = "LISTE";
        grid.SetOptions(grid.Options() | dgMultiSelect);
        grid.SelectedRows().Select(table.RowBookmark(0), true);
        grid.SelectedRows().Select(table.RowBookmark(2), true);
        table.SetRecNo(2);
        EXPECT_EQ(grid.GetFilterCode("LISTE"), QString::fromUtf8(c.fragment)) << c.fragment;
        EXPECT_EQ(table.RecNo(), 2);  // read without moving the cursor
    }
}

TEST_F(KVRXDBGridMemory, FilterCodeIsBuiltWhenAskedForItsGroupOnly)
{
    table.FieldByName("ID")->Origin = "T.ID";
    grid->F_FieldOrigin = "T.ID";
    grid->F_FilterGroup = "Grup";
    grid->SetOptions(grid->Options() | dgMultiSelect);
    EXPECT_EQ(grid->GetFilterCode("Grup"), "");  // nothing selected
    grid->SelectedRows().Select(table.RowBookmark(1), true);
    EXPECT_EQ(grid->GetFilterCode("Grup"), " AND T.ID IN (-1,2)");
    grid->SelectedRows().Select(table.RowBookmark(3), true);
    EXPECT_EQ(grid->GetFilterCode("Grup"), " AND T.ID IN (-1,2,4)");  // not the fragment of before
    EXPECT_EQ(grid->GetFilterCode("GRUP"), "");
    grid->F_FieldOrigin = "  ";
    EXPECT_EQ(grid->GetFilterCode("Grup"), "");
    grid->F_FieldOrigin = "X.ID";  // no field of that origin
    EXPECT_EQ(grid->GetFilterCode("Grup"), "");
    grid->F_FieldOrigin = "T.ID";

    // Once the rows are gone, the fragment is the selection's at the close (the grid hooked into the
    // dataset's BeforeClose when it was first shown).
    grid->SelectedRows().Select(table.RowBookmark(0), true);
    table.Close();
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
    EXPECT_EQ(grid->GetFilterCode("Grup"), " AND T.ID IN (-1,1,2,4)");
}

TEST(KVRXDBGridHooks, TheBeforeCloseHookGoesBackToItsOwnDataSet)
{
    TJvMemoryData first, second;
    for (TJvMemoryData* t : {&first, &second}) {
        t->AddFieldDef("ID", ftInteger);
        t->Open();
    }
    int firstCloses = 0;
    first.BeforeClose = [&](TDataSet*) { ++firstCloses; };
    TDataSource a, b;
    a.SetDataSet(&first);
    b.SetDataSet(&second);
    {
        TKVRXDBGrid grid;
        grid.SetDataSource(&a);
        grid.Loaded();
        first.Close();  // the program's handler runs after the grid's
        EXPECT_EQ(firstCloses, 1);
        first.Open();
        grid.SetDataSource(&b);  // bound elsewhere since
    }
    EXPECT_FALSE(second.BeforeClose);
    first.Close();
    EXPECT_EQ(firstCloses, 2);  // the program's handler is back, on the dataset it was taken from

    // A handler the program set after the grid hooked in stays.
    first.Open();
    int later = 0;
    {
        TKVRXDBGrid grid;
        grid.SetDataSource(&a);
        grid.Loaded();
        first.BeforeClose = [&](TDataSet*) { ++later; };
    }
    first.Close();
    EXPECT_EQ(later, 1);

    // Two grids on one dataset, the first freed while the second still holds its hook: the program's
    // handler, taken by the first, still runs.
    first.Open();
    firstCloses = 0;
    first.BeforeClose = [&](TDataSet*) { ++firstCloses; };
    {
        auto* outer = new TKVRXDBGrid;
        outer->SetDataSource(&a);
        outer->Loaded();
        TKVRXDBGrid inner;
        inner.SetDataSource(&a);
        inner.Loaded();
        delete outer;
        first.Close();
        EXPECT_EQ(firstCloses, 1);
        first.Open();
    }
    first.Close();
    EXPECT_EQ(firstCloses, 2);

    // The dataset may go first.
    auto* gone = new TJvMemoryData;
    gone->AddFieldDef("ID", ftInteger);
    gone->Open();
    TDataSource c;
    c.SetDataSet(gone);
    TKVRXDBGrid grid;
    grid.SetDataSource(&c);
    grid.Loaded();
    delete gone;
}

// ---- The shared form and its menu -----------------------------------------------------------------

TEST(KVRXDBGridSharedForm, OutlivesEveryGridAndGoesWithTheLast)
{
    QTemporaryDir dir;
    testsupport::FakeKvGenel service(dir.path());
    service.onPanel = [](QWidget*) { return int(QDialog::Rejected); };
    TJvMemoryData table;
    table.AddFieldDef("NOTLAR", ftMemo);
    table.Open();
    table.Append();
    table.Post();
    TDataSource source;
    source.SetDataSet(&table);

    auto* first = new TKVRXDBGrid;
    auto* second = new TKVRXDBGrid;
    for (TKVRXDBGrid* g : {first, second}) {
        g->KvGenel = &service;
        g->SetDataSource(&source);
        g->SetSelectedIndex(0);
    }
    first->ShowMemoPanel();  // the first grid that needs the form makes it
    QPointer<TK_KvRxDBGridGenelF> form = K_KvRxDBGridGenelF;
    ASSERT_FALSE(form.isNull());
    delete first;
    ASSERT_FALSE(form.isNull());
    second->ShowMemoPanel();
    EXPECT_EQ(service.panels.value(1), form->PanelBLOB);
    delete second;
    EXPECT_TRUE(form.isNull());

    // A host keeps it and gives new grids its menu; without the host they get none.
    {
        TKvGridMenuHost host;
        form = K_KvRxDBGridGenelF;
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(GridMenuHost, &host);
        TKVRXDBGrid grid;
        EXPECT_EQ(grid.PopupMenu(), form->PopupGrid);
        grid.SetDefaultPopupMenu(false);
        EXPECT_EQ(grid.PopupMenu(), nullptr);
        grid.SetDefaultPopupMenu(true);
        EXPECT_EQ(grid.PopupMenu(), nullptr);
    }
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(GridMenuHost.isNull());
    TKVRXDBGrid after;
    EXPECT_EQ(after.PopupMenu(), nullptr);
}

struct KVRXDBGridMenu : KVRXDBGridMemory {
    std::unique_ptr<TKvGridMenuHost> host;
    TK_KvRxDBGridGenelF* form = nullptr;

    void SetUp() override
    {
        host = std::make_unique<TKvGridMenuHost>();
        host->KvGenel = &service;
        host->ExportPassword = "gizli";
        KVRXDBGridMemory::SetUp();
        form = K_KvRxDBGridGenelF;
        form->PopupComponent = grid;
    }
    void TearDown() override
    {
        delete grid;
        host.reset();
    }
    QStringList Visible()
    {
        form->PopupGridPopup();
        QStringList names;
        for (QAction* a : form->PopupGrid->actions())
            if (a->isVisible() && !a->isSeparator())
                names << a->objectName();
        return names;
    }
};

TEST_F(KVRXDBGridMenu, ItemsFollowTheGridWhenTheMenuOpens)
{
    EXPECT_EQ(grid->PopupMenu(), form->PopupGrid);
    EXPECT_EQ(Visible(), QStringList({"TabloYerleiminiKaydet1", "KayitliTabloYerlesiminiYukle1",
                                      "OrjinalTabloYerleiminiYukle1", "ExceleAktar1", "OpenOfficeAktar1",
                                      "HTMLyeAktar1", "SeciliCikti1", "Ozelletir1", "TamEkran1"}));
    grid->F_FieldOrigin = "T.ID";
    grid->Kv_PopupMenuType = gptExcel;
    EXPECT_EQ(Visible(), QStringList({"ExceleAktar1", "OpenOfficeAktar1", "HTMLyeAktar1", "CokluSecim1"}));
    EXPECT_EQ(form->CokluSecim1->text(), "Çoklu Seçim Yap");
    form->CokluSecim1->trigger();
    EXPECT_TRUE(grid->Options() & dgMultiSelect);
    Visible();
    EXPECT_EQ(form->CokluSecim1->text(), "Çoklu Seçimi Kaldır");
    form->CokluSecim1->trigger();
    EXPECT_FALSE(grid->Options() & dgMultiSelect);

    // The developer's item shows only where the developer marker is.
    QFile marker(service.DilCikarmaIsaretDosyasi());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_TRUE(Visible().contains("AlanAl1"));
    int popups = 0;
    host->OnPopup = [&](QObject* sender) {
        EXPECT_EQ(sender, form->PopupGrid);
        ++popups;
    };
    Visible();
    EXPECT_EQ(popups, 1);
}

TEST_F(KVRXDBGridMenu, ItemsCallTheirCommands)
{
    grid->KV_IniEkParam = "_2";
    int customized = 0;
    grid->OnCustomize = [&](QObject* sender) {
        EXPECT_EQ(sender, grid);
        ++customized;
    };
    QStringList passwords;
    host->OnExport = [&](QObject* sender, QObject* g, QString& password) {
        EXPECT_EQ(sender, host.get());
        EXPECT_EQ(g, grid);
        passwords << password;
        password = "yeni";  // the export uses the changed password
    };
    const QString layouts = service.GridDizini();
    const QString temp = service.ProgramDizini() + "TEMP/Temp";
    form->TabloYerleiminiKaydet1->trigger();
    form->KayitliTabloYerlesiminiYukle1->trigger();
    form->OrjinalTabloYerleiminiYukle1->trigger();
    EXPECT_EQ(customized, 2);
    form->ExceleAktar1->trigger();
    form->OpenOfficeAktar1->trigger();
    form->HTMLyeAktar1->trigger();
    form->SeciliCikti1->trigger();
    grid->KvGenel = nullptr;
    form->Ozelletir1->trigger();
    EXPECT_EQ(grid->KvGenel, &service);  // the host's service
    EXPECT_EQ(customized, 3);
    commands.customizeResult = QDialog::Rejected;
    form->Ozelletir1->trigger();
    EXPECT_EQ(customized, 3);
    form->TamEkran1->trigger();
    EXPECT_EQ(commands.calls,
              QStringList({"save " + layouts + "QWidget_Liste_2.ini", "load " + layouts + "QWidget_Liste_2.ini",
                           "load " + layouts + "QWidget_Liste_2_o.ini", "text " + temp + " 1 yeni",
                           "text " + temp + " 3 yeni", "html " + temp, "output", "customize", "customize"}));
    EXPECT_EQ(service.fullScreen.value(0), grid);
    EXPECT_EQ(passwords, QStringList({"gizli", "yeni"}));

    // With a digest the saved layout's name carries the field names' MD5, and loading finds it there.
    grid->GridSaveMD5 = true;
    commands.calls.clear();
    form->TabloYerleiminiKaydet1->trigger();
    form->KayitliTabloYerlesiminiYukle1->trigger();
    const QByteArray names = "IDADTARIHSAATZAMANAKTIFDURUMNOTLAR";
    const QString md5 = QCryptographicHash::hash(names, QCryptographicHash::Md5).toHex().toUpper();
    form->OrjinalTabloYerleiminiYukle1->trigger();
    EXPECT_EQ(commands.calls, QStringList({"save " + layouts + "QWidget_" + md5 + "_Liste_2.ini",
                                           "load " + layouts + "QWidget_" + md5 + "_Liste_2.ini",
                                           "load " + layouts + "QWidget_Liste_2_o.ini"}));

    // A grid of another kind: only the multi-select switch and the export event.
    TJvDBGrid plain;
    form->PopupComponent = &plain;
    commands.calls.clear();
    int exports = 0;
    host->OnExport = [&](QObject*, QObject*, QString&) { ++exports; };
    for (QAction* a : form->PopupGrid->actions())
        if (a != form->AlanAl1 && a != form->TamEkran1)
            a->trigger();
    EXPECT_TRUE(commands.calls.isEmpty());
    EXPECT_EQ(exports, 2);
    EXPECT_TRUE(plain.Options() & dgMultiSelect);
}

TEST_F(KVRXDBGridMenu, FieldDumpWritesOnlyForTheDeveloperUnderASafeName)
{
    struct Answers : InputDialogs {
        QStringList answers;
        QStringList prompts;
        bool InputQuery(QWidget*, const QString& caption, const QString& prompt, QString& value) override
        {
            EXPECT_EQ(caption, "K_KvRxDBGridGenelF");
            prompts << prompt;
            value = answers.takeFirst();
            return true;
        }
    } answers;
    ScopedInstall<InputDialogs> installedAnswers(&answers);
    grid->Columns()[cAD]->Title.SetCaption("Element Adı");
    grid->Columns().Delete(cNOTLAR);  // a field no column shows

    answers.answers = QStringList{"Stok", "Stoklar", "qStok", "../../Stok/Liste"};
    form->AlanAl1->trigger();  // no developer marker: nothing asked, nothing written
    EXPECT_TRUE(answers.prompts.isEmpty());

    QFile marker(service.DilCikarmaIsaretDosyasi());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    form->AlanAl1->trigger();
    EXPECT_EQ(answers.prompts, QStringList({"Grup Adı", "Grup Adı Display", "DataSet Adı", "DataSet Adı Display"}));
    const QString file = service.TempDizini() + ".._.._Stok_Liste.txt";
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    TStringList lines;
    lines.LoadFromFile(file);
    ASSERT_EQ(lines.Count(), 8);
    EXPECT_EQ(lines[1], "Stok|Stoklar|qStok|../../Stok/Liste|AD|Element Adı|");
    EXPECT_EQ(lines[7], "Stok|Stoklar|qStok|../../Stok/Liste|NOTLAR||");
}

// ---- Entry points, detail grids, status bar ---------------------------------------------------------

TEST_F(KVRXDBGridMemory, EntryPointsCallTheirCommands)
{
    int customized = 0;
    grid->OnCustomize = [&](QObject*) { ++customized; };
    grid->ExecuteFindDialog();
    ShowCustomizeDialog(grid);
    ShowSelectedOutput(grid);
    EXPECT_EQ(customized, 1);
    table.Close();
    grid->ExecuteFindDialog();
    ShowCustomizeDialog(grid);
    ShowSelectedOutput(grid);  // a data source is enough
    EXPECT_EQ(commands.calls, QStringList({"find", "customize", "output", "output"}));
    EXPECT_EQ(customized, 1);
    TKVRXDBGrid* gone = grid;
    delete grid;
    grid = nullptr;
    EXPECT_EQ(commands.destroyed, QList<const void*>({gone}));
}

TEST(KVRXDBGridParts, DetailGridsAndStatusBarForgetWhatGoesAway)
{
    TKVRXDBGrid grid;
    EXPECT_EQ(grid.About(), "s1.09");
    auto* detail = new TKVRXDBGrid;
    TDetailGrid* item = grid.KV_DetailGrid().Add();
    TDetailGrid* subTotal = grid.KV_DetailGrid().Add();
    subTotal->GridType = dgtSubTotal;
    subTotal->SetGrid(detail);
    item->SetGrid(detail);
    EXPECT_EQ(item->GridType, dgtDetail);
    EXPECT_EQ(subTotal->DisplayName(), "Item 1");
    delete detail;
    EXPECT_EQ(item->Grid(), nullptr);
    EXPECT_EQ(subTotal->Grid(), nullptr);
    grid.KV_DetailGrid().Delete(0);
    EXPECT_EQ(subTotal->DisplayName(), "Item 0");

    auto* bar = new QStatusBar;
    grid.SetStatusBar(bar);
    delete bar;
    EXPECT_EQ(grid.StatusBar(), nullptr);
}

}  // namespace
