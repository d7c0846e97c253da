// One walk over every kind of column of the library's grid on a Firebird table, reached every way a
// person reaches a cell (a click, a double click, Tab, Shift+Tab, the arrows, Enter out of the
// editor before, Home and End), then typed into, Enter, Down, Up, Esc and a right click, with the
// current cell, the control showing and the value on the server checked after each step. A mend of
// one of these paths must not break another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "general/KvGenelU.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

enum Column { cSIRA, cSAYI, cAD, cNOTLAR, cTARIH, cSAAT, cZAMAN, cAKTIF, cLast = cAKTIF };
enum Editor { Line, Date, Time, Check };
enum Way { Click, DoubleClick, Tab, BackTab, Right, Left, Down, Up, Enter, Home, End };
const char* const wayNames[] = {"click", "double click", "Tab",   "Shift+Tab", "Right", "Left",
                                "Down",  "Up",           "Enter", "Home",      "End"};

struct Kind {
    Column column;
    const char* field;
    Editor editor;
    const char* typed;   // the first value, as typed
    const char* stored;  // what the server then holds
    const char* second;  // typed and then dropped
};

// Every row holds SIRA 1, SAYI 2.50, AD 'Ad', NOTLAR 'Not', 2024-03-01, 09:00, 2024-03-15 09:00, 0.
const Kind kinds[] = {
    {cSIRA, "SIRA", Line, "42", "42", "7"},
    {cSAYI, "SAYI", Line, "12,75", "12,75", "3"},
    {cAD, "AD", Line, "Neon", "Neon", "Argon"},
    {cNOTLAR, "NOTLAR", Line, "Uzun not", "Uzun not", "Kisa"},
    {cTARIH, "TARIH", Date, "15031970", "15.03.1970", "01012000"},
    {cSAAT, "SAAT", Time, "1730", "17:30:00", "0615"},
    {cZAMAN, "ZAMAN", Date, "01042024", "01.04.2024 09:00:00", "02022022"},
    {cAKTIF, "AKTIF", Check, " ", "1", " "},
};

struct GridWalkFirebird : testsupport::FirebirdTableTest<> {
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    TADQuery query;
    TDataSource source;
    std::unique_ptr<testsupport::GridWindow> view;
    TKVRXDBGrid* grid = nullptr;
    QMenu menu;
    static constexpr int rows = 100;

    void SetUp() override
    {
        CreateTable("T_KW_",
                    "ID INTEGER NOT NULL PRIMARY KEY, SIRA INTEGER, SAYI NUMERIC(10,2), AD VARCHAR(30), "
                    "NOTLAR BLOB SUB_TYPE TEXT, TARIH DATE, SAAT TIME, ZAMAN TIMESTAMP, AKTIF SMALLINT");
        connection.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %2) DO BEGIN "
                                          "INSERT INTO %1 VALUES (:I, 1, 2.5, 'Ad', 'Not', '2024-03-01', '09:00', "
                                          "'2024-03-15 09:00', 0); I = I + 1; END END")
                               .arg(table)
                               .arg(rows));
        query.SetConnection(&connection);
        query.SQL.SetText(
            QStringLiteral("SELECT SIRA, SAYI, AD, NOTLAR, TARIH, SAAT, ZAMAN, AKTIF, ID FROM %1 ORDER BY ID")
                .arg(table));
        query.Open();
        source.SetDataSet(&query);
        view = std::make_unique<testsupport::GridWindow>(&source, &kv, QSize(1000, 420));
        grid = view->grid;
        grid->SetBoolControlsList({"AKTIF"});
        grid->Columns()[cLast + 1]->SetVisible(false);  // the key
        for (int i = 0; i <= cLast; ++i)
            grid->Columns()[i]->SetWidth(105);
        menu.addAction(QStringLiteral("Özelleştir"));
        grid->SetPopupMenu(&menu);
        view->Paint();
    }
    void TearDown() override
    {
        view.reset();
        query.Close();
        FirebirdTableTest::TearDown();
    }

    void Keys(const QString& script) { testsupport::TypeKeys(nullptr, script); }
    QPoint At(int column, int row) const
    {
        return grid->viewport()->mapFrom(grid, grid->CellRect(column, row).center());
    }
    void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, At(column, row));
        view->Paint();
    }
    QString Server(const Kind& kind, int row)
    {
        TADConnection other;
        testsupport::OpenTestFirebird(other);
        TADQuery q;
        q.SetConnection(&other);
        q.SQL.SetText(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(kind.field, table).arg(row + 1));
        q.Open();
        return q.Fields(0)->AsString();
    }
    QWidget* EditorWidget(Editor editor) const
    {
        switch (editor) {
        case Date:
            return grid->DateEditor();
        case Time:
            return grid->TimeEditor();
        case Check:
            return grid->CheckEditor();
        default:
            return nullptr;
        }
    }
    // The in-place editor showing, if any.
    QWidget* Shown() const
    {
        for (QWidget* e : std::initializer_list<QWidget*>{grid->DateEditor(), grid->TimeEditor(), grid->CheckEditor()})
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Where the walk stands: the current cell, the editor over it, the focus on something visible.
    void ExpectAt(const Kind& kind, int row, const char* step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(grid->currentIndex().row(), row);
        EXPECT_EQ(grid->currentIndex().column(), kind.column);
        EXPECT_EQ(query.RecNo(), row + 1);
        view->Paint();
        EXPECT_EQ(Shown(), EditorWidget(kind.editor));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->isVisible() && (focus == grid || grid->isAncestorOf(focus)));
    }

    // Puts the current cell where the way starts from and goes to the kind's cell in the row; false
    // when the way cannot reach that column.
    bool Reach(Way way, const Kind& kind, int row)
    {
        const int c = kind.column;
        switch (way) {
        case Click:
        case DoubleClick:
            view->Cell(c == 0 ? 1 : 0, row + 1);
            ClickCell(c, row);
            if (way == DoubleClick) {
                // On a memo the double click opens the memo panel, here closed again at once.
                bool panel = false;
                if (c == cNOTLAR)
                    testsupport::OnModal([&](QDialog* dialog) {
                        panel = true;
                        dialog->reject();
                    });
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, At(c, row));
                EXPECT_EQ(panel, c == cNOTLAR);
                QApplication::setActiveWindow(&view->window);
                grid->setFocus();
            }
            return true;
        case Tab:
        case Right:
            if (c == 0)
                return false;
            view->Cell(c - 1, row);
            Keys(way == Tab ? "{TAB}" : "{RIGHT}");
            return true;
        case BackTab:
        case Left:
            if (c == cLast)
                return false;
            view->Cell(c + 1, row);
            if (way == BackTab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            else
                Keys("{LEFT}");
            return true;
        case Down:
            view->Cell(c, row - 1);
            Keys("{DOWN}");
            return true;
        case Up:
            view->Cell(c, row + 1);
            Keys("{UP}");
            return true;
        case Enter:
            // Enter out of the in-place editor of the cell before moves on a column.
            if (c == 0 || !EditorWidget(kinds[c - 1].editor))
                return false;
            view->Cell(c - 1, row);
            Keys("{F2}{ENTER}");
            return true;
        case Home:
        case End:
            if (c != (way == Home ? 0 : cLast))
                return false;
            view->Cell(way == Home ? 3 : 2, row);
            Keys(way == Home ? "{HOME}" : "{END}");
            return true;
        }
        return false;
    }
};

TEST_F(GridWalkFirebird, EveryColumnKindByEveryWayTypedPostedDroppedAndRightClicked)
{
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installed{&boxes};
    int row = 1;
    for (const Kind& kind : kinds) {
        for (Way way : {Click, DoubleClick, Tab, BackTab, Right, Left, Down, Up, Enter, Home, End}) {
            SCOPED_TRACE(testing::Message() << kind.field << " by " << wayNames[way] << " in row " << row);
            const QString before = Server(kind, row);
            if (!Reach(way, kind, row))
                continue;
            ExpectAt(kind, row, "reached");

            // Typed and Enter: the value is in the field; an in-place editor moves on a column, out
            // of the last one to the next record's first (which posts). Then Down posts; Up comes back.
            Keys(QString::fromUtf8(kind.typed) + "{ENTER}");
            if (kind.column == cLast) {
                EXPECT_EQ(grid->currentIndex(), grid->model()->index(row + 1, 0));
            } else {
                EXPECT_EQ(grid->currentIndex().column(), kind.editor == Line ? kind.column : kind.column + 1);
                EXPECT_EQ(query.FieldByName(kind.field)->AsString(), QString::fromUtf8(kind.stored));
                EXPECT_EQ(Server(kind, row), before);  // not posted yet
                Keys("{DOWN}");
            }
            EXPECT_EQ(query.State(), dsBrowse);
            EXPECT_EQ(query.RecNo(), row + 2);
            EXPECT_EQ(Server(kind, row), QString::fromUtf8(kind.stored));
            Keys("{UP}");
            EXPECT_EQ(query.RecNo(), row + 1);
            ClickCell(kind.column, row);
            ExpectAt(kind, row, "back");

            // A second value dropped with Esc: nothing changes, the cell stays.
            Keys(QString::fromUtf8(kind.second) + "{ESC}{ESC}");
            ExpectAt(kind, row, "Esc");
            EXPECT_EQ(query.State(), dsBrowse);
            EXPECT_EQ(query.FieldByName(kind.field)->AsString(), QString::fromUtf8(kind.stored));

            // Typed again, then a right click on another row: the menu opens over the cell as it is.
            Keys(QString::fromUtf8(kind.second));
            QWidget* editing = QApplication::focusWidget();
            testsupport::RightClickCell(grid, At(cAD, row - 1));
            EXPECT_TRUE(menu.isVisible());
            menu.close();
            // The window is active again once the menu is gone (the offscreen platform needs telling).
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(&view->window);
            EXPECT_EQ(QApplication::focusWidget(), editing);
            ExpectAt(kind, row, "right click");
            Keys("{ESC}{ESC}");
            EXPECT_EQ(query.State(), dsBrowse);
            EXPECT_EQ(Server(kind, row), QString::fromUtf8(kind.stored));
            EXPECT_TRUE(boxes.shown.isEmpty());
            ++row;  // every case edits a row of its own
        }
    }
}

// The walk's further steps, each its own case: clicks on the edges of the cells around an open
// editor, scrolls with an editor open, keys on a new row, relists with an editor open and title
// clicks. After each step: the current cell, the editor shown and where it stands, and the values
// the server holds for the rows around it.
struct GridWalkStepsFirebird : GridWalkFirebird {
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installed{&boxes};

    void TearDown() override
    {
        EXPECT_TRUE(boxes.shown.isEmpty());
        GridWalkFirebird::TearDown();
    }
    // What the server holds after the kind's first value was typed into a row that held `before`: the
    // check box's space turns it over.
    static QString Expected(const Kind& kind, const QString& before)
    {
        if (kind.editor == Check)
            return before == "1" ? "0" : "1";
        return QString::fromUtf8(kind.stored);
    }
    // Types the kind's first value over what the cell holds and leaves the row with Down (the check
    // box's Enter leaves it by itself, being the last column).
    void TypeAndLeave(const Kind& kind)
    {
        Keys(QStringLiteral("{^A}") + QString::fromUtf8(kind.typed) + "{ENTER}");
        if (kind.column != cLast)
            Keys("{DOWN}");
        EXPECT_EQ(query.State(), dsBrowse);
    }
    QPoint InViewport(QPoint inGrid) const { return grid->viewport()->mapFrom(grid, inGrid); }
    void ClickInGrid(QPoint inGrid)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, InViewport(inGrid));
        view->Paint();
    }
    void Wheel(int notches, QWidget* over = nullptr) { testsupport::TurnWheel(*view, notches, over); }
    void PageDownByScrollBar()
    {
        QScrollBar* bar = grid->verticalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 20));
        view->Paint();
    }
    void ClickTitle(int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
        view->Paint();
    }
    // The editor showing, the grid's own or an in-place one, stands inside the current cell, which is
    // in sight; none shows over a cell out of sight (the grid's own editor, inside the cells' area,
    // scrolls out of it with its cell).
    void ExpectPlaced(const char* step)
    {
        SCOPED_TRACE(step);
        view->Paint();
        const QRect cell = grid->CurrentCellRect();
        for (QWidget* editor : {Shown(), grid->InplaceEditor()}) {
            if (!editor || !editor->isVisible())
                continue;
            const QRect at(editor->mapTo(grid, QPoint()), editor->size());
            const QRect cells = grid->viewport()->geometry();
            if (editor == grid->InplaceEditor() && !(cell.isValid() && cells.contains(cell))) {
                EXPECT_FALSE(cells.intersects(at));
                continue;
            }
            ASSERT_TRUE(cell.isValid()) << editor->metaObject()->className();
            EXPECT_TRUE(cell.contains(at)) << editor->metaObject()->className() << " at " << at.y() << "+"
                                           << at.height() << " in " << cell.y() << "+" << cell.height();
        }
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->isVisible());
    }
    // The row's value as the dataset holds it, read where it stands without moving the cursor.
    QString Listed(const char* field, int row)
    {
        return query.AtRow(row, [&] { return query.FieldByName(field)->AsString(); });
    }
    int ListedId(int row)
    {
        return query.AtRow(row, [&] { return query.FieldByName("ID")->AsInteger(); });
    }
    // The server's value of the record with that key.
    QString ServerById(const Kind& kind, int id) { return Server(kind, id - 1); }
    bool ServerHas(int id)
    {
        TADConnection other;
        testsupport::OpenTestFirebird(other);
        TADQuery q;
        q.SetConnection(&other);
        q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(table).arg(id));
        q.Open();
        return q.Fields(0)->AsInteger() > 0;
    }
};

TEST_F(GridWalkStepsFirebird, ClicksOnTheTopMiddleAndBottomOfTheCellsAroundAnOpenEditor)
{
    int row = 2;
    for (const Kind& kind : kinds) {
        const int c = kind.column;
        std::vector<std::pair<int, int>> around{{c, row - 1}, {c, row + 1}};
        if (c > 0)
            around.push_back({c - 1, row});
        if (c < cLast)
            around.push_back({c + 1, row});
        const QString values[] = {Server(kind, row - 1), Server(kind, row), Server(kind, row + 1)};
        for (const auto& [column, to] : around) {
            for (const char* part : {"top", "middle", "bottom"}) {
                SCOPED_TRACE(testing::Message() << kind.field << " row " << row << ": click at the " << part
                                                << " of column " << column << " row " << to);
                view->Cell(c, row);
                Keys("{F2}");
                ExpectAt(kind, row, "opened");
                ExpectPlaced("opened");
                const QRect cell = grid->CellRect(column, to);
                const int y = part[0] == 't' ? cell.top() : part[0] == 'm' ? cell.center().y() : cell.bottom();
                ClickInGrid(QPoint(cell.center().x(), y));
                ExpectAt(kinds[column], to, "clicked");
                ExpectPlaced("clicked");
                Keys("{ESC}{ESC}");
                EXPECT_EQ(query.State(), dsBrowse);
                for (int r : {row - 1, row, row + 1})
                    EXPECT_EQ(Server(kind, r), values[r - row + 1]);
            }
        }
        // Typed after a click on the middle of the cell below: the row below takes it, not the one above.
        SCOPED_TRACE(testing::Message() << kind.field << " typed into the row below " << row);
        view->Cell(c, row);
        Keys("{F2}");
        const QRect below = grid->CellRect(c, row + 1);
        ClickInGrid(below.center());
        ExpectAt(kind, row + 1, "clicked below");
        TypeAndLeave(kind);
        EXPECT_EQ(Server(kind, row - 1), values[0]);
        EXPECT_EQ(Server(kind, row), values[1]);
        EXPECT_EQ(Server(kind, row + 1), Expected(kind, values[2]));
        row += 4;
    }
}

TEST_F(GridWalkStepsFirebird, ScrollsWithAnEditorOpenThenAClickTypingAndF2)
{
    enum Scroll { ByWheel, ByWheelOverTheEditor, ByPage, ByPgDn, ByCtrlEnd };
    const char* const scrollNames[] = {"wheel", "wheel over the editor", "scroll-bar page", "PgDn", "Ctrl+End"};
    for (const Kind& kind : kinds) {
        const int c = kind.column;
        for (Scroll scroll : {ByWheel, ByWheelOverTheEditor, ByPage, ByPgDn, ByCtrlEnd}) {
            if (scroll == ByWheelOverTheEditor && kind.editor == Line)
                continue;
            SCOPED_TRACE(testing::Message() << kind.field << " by " << scrollNames[scroll]);
            const int row = 3;
            view->Cell(c, row);
            // The wheel and the scroll bar leave the focus in the open editor; the keys need the grid.
            if (scroll == ByWheel || scroll == ByWheelOverTheEditor || scroll == ByPage)
                Keys("{F2}");
            ExpectAt(kind, row, "opened");
            const QRect stood = grid->CellRect(c, row);
            const QString before = Server(kind, row);
            switch (scroll) {
            case ByWheel:
                Wheel(10);
                break;
            case ByWheelOverTheEditor:
                Wheel(10, EditorWidget(kind.editor));
                break;
            case ByPage:
                PageDownByScrollBar();
                break;
            case ByPgDn:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
                break;
            case ByCtrlEnd:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
                break;
            }
            view->Paint();
            const int now = grid->currentIndex().row();
            EXPECT_EQ(grid->currentIndex().column(), c);
            if (scroll == ByWheel || scroll == ByWheelOverTheEditor || scroll == ByPage) {
                EXPECT_EQ(now, row);
                EXPECT_FALSE(grid->CellRect(c, row).isValid());
            } else {
                EXPECT_EQ(now, scroll == ByCtrlEnd ? rows - 1 : grid->rowAt(grid->viewport()->height() - 2));
                ExpectAt(kind, now, "moved");
            }
            ExpectPlaced("scrolled");
            EXPECT_EQ(Server(kind, row), before);

            // A click where the editor stood goes to the row shown there, and typing edits that row.
            const int target = grid->rowAt(InViewport(stood.center()).y());
            ASSERT_GT(target, row);
            const QString was = Server(kind, target);
            ClickInGrid(stood.center());
            ExpectAt(kind, target, "clicked where the editor stood");
            ExpectPlaced("clicked where the editor stood");
            TypeAndLeave(kind);
            EXPECT_EQ(Server(kind, row), before);
            EXPECT_EQ(Server(kind, target), Expected(kind, was));

            // Typing, or F2, after the wheel brings the cell back before the key goes in.
            const bool f2 = scroll == ByPage || scroll == ByCtrlEnd;
            view->Cell(c, row);
            Wheel(10);
            ASSERT_FALSE(grid->CellRect(c, row).isValid());
            const QString again = Server(kind, row);
            if (f2) {
                Keys("{F2}");
                ExpectAt(kind, row, "F2");
                ExpectPlaced("F2");
                QWidget* editor = kind.editor == Line ? grid->InplaceEditor() : EditorWidget(kind.editor);
                EXPECT_EQ(QApplication::focusWidget(), editor);
                Keys("{ESC}{ESC}");
                EXPECT_EQ(Server(kind, row), again);
            } else {
                Keys(QString::fromUtf8(kind.typed));
                ExpectAt(kind, row, "typed");
                ExpectPlaced("typed");
                Keys("{ENTER}");
                if (c != cLast)
                    Keys("{DOWN}");
                EXPECT_EQ(Server(kind, row), Expected(kind, again));
            }
            EXPECT_EQ(query.State(), dsBrowse);
        }
    }
}

TEST_F(GridWalkStepsFirebird, InsertThenDownUpTabOrEsc)
{
    int nextId = 1000;
    query.OnNewRecord = [&](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(nextId++); };
    enum Leave { ByDown, ByUp, ByTab, ByEsc };
    const char* const leaveNames[] = {"Down", "Up", "Tab", "Esc"};
    for (const Kind& kind : kinds) {
        const int c = kind.column;
        for (Leave leave : {ByDown, ByUp, ByTab, ByEsc}) {
            if (leave == ByTab && c == cLast)
                continue;
            SCOPED_TRACE(testing::Message() << kind.field << " Insert, typed, " << leaveNames[leave]);
            const int row = 5;
            view->Cell(c, row);
            const int above = ListedId(row - 1), below = ListedId(row);
            const QString aboveValue = ServerById(kind, above), belowValue = ServerById(kind, below);
            Keys("{INS}");
            ASSERT_EQ(query.State(), dsInsert);
            const int id = nextId - 1;
            ExpectAt(kind, row, "inserted");
            ExpectPlaced("inserted");
            // Typed into the new row, not left yet (the check box's space writes at once).
            Keys(kind.editor == Line ? QStringLiteral("{F2}") + kind.typed : QString::fromUtf8(kind.typed));
            ExpectPlaced("typed");
            switch (leave) {
            case ByDown:
                Keys("{DOWN}");
                break;
            case ByUp:
                Keys("{UP}");
                break;
            case ByTab:
                Keys("{TAB}");
                break;
            case ByEsc:
                Keys("{ESC}{ESC}");
                if (query.State() == dsInsert)
                    Keys("{ESC}");
                break;
            }
            view->Paint();
            switch (leave) {
            case ByDown:
            case ByUp: {
                // Posted, and the grid moved on to the next or previous record.
                EXPECT_EQ(query.State(), dsBrowse);
                EXPECT_EQ(query.FieldByName("ID")->AsInteger(), leave == ByDown ? below : above);
                EXPECT_EQ(grid->currentIndex().row(), leave == ByDown ? row + 1 : row - 1);
                EXPECT_EQ(ListedId(row), id);
                EXPECT_TRUE(ServerHas(id));
                EXPECT_FALSE(ServerById(kind, id).isEmpty());
                EXPECT_EQ(ServerById(kind, id), Listed(kind.field, row));
                ExpectPlaced("left");
                break;
            }
            case ByTab:
                EXPECT_EQ(query.State(), dsInsert);
                EXPECT_EQ(grid->currentIndex().row(), row);
                EXPECT_EQ(grid->currentIndex().column(), c + 1);
                EXPECT_FALSE(ServerHas(id));
                ExpectPlaced("tabbed");
                Keys("{ESC}{ESC}");
                if (query.State() == dsInsert)
                    Keys("{ESC}");
                [[fallthrough]];
            case ByEsc:
                EXPECT_EQ(query.State(), dsBrowse);
                EXPECT_FALSE(ServerHas(id));
                EXPECT_EQ(query.FieldByName("ID")->AsInteger(), below);
                EXPECT_EQ(grid->currentIndex().row(), row);
                ExpectPlaced("dropped");
                break;
            }
            EXPECT_EQ(ServerById(kind, above), aboveValue);
            EXPECT_EQ(ServerById(kind, below), belowValue);
        }
    }
}

TEST_F(GridWalkStepsFirebird, RelistsWithAnEditorOpenThenTyping)
{
    const QString select =
        QStringLiteral("SELECT SIRA, SAYI, AD, NOTLAR, TARIH, SAAT, ZAMAN, AKTIF, ID FROM %1 ").arg(table);
    struct Relist {
        const char* name;
        const char* rest;  // of the statement
        int firstId;       // of the list then
    } relists[] = {
        {"F5", "ORDER BY ID", 1},
        {"filter", "WHERE ID > 10 ORDER BY ID", 11},
        {"sort", "ORDER BY ID DESC", rows},
    };
    for (const Kind& kind : kinds) {
        const int c = kind.column;
        for (const Relist& relist : relists) {
            SCOPED_TRACE(testing::Message() << kind.field << " " << relist.name);
            const int row = 3;
            view->Cell(c, row);
            const QString before = Server(kind, row);
            // Typed, not left: the relist drops it, as closing the list does.
            Keys(kind.editor == Line ? QStringLiteral("{F2}") + kind.second : QString::fromUtf8(kind.second));
            query.Close();
            view->Paint();
            EXPECT_EQ(Shown(), nullptr);  // closed: no record under any cell
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && focus->isVisible());
            query.SQL.SetText(select + relist.rest);
            query.Open();
            view->Paint();
            EXPECT_EQ(query.State(), dsBrowse);
            EXPECT_EQ(Server(kind, row), before);
            EXPECT_EQ(query.FieldByName("ID")->AsInteger(), relist.firstId);
            EXPECT_EQ(grid->currentIndex().row(), 0);
            ExpectPlaced("relisted");

            // Typing now goes into the record under the current cell, the list's first.
            const QString was = ServerById(kind, relist.firstId);
            if (!grid->hasFocus() && !Shown())
                grid->setFocus();
            Keys(QStringLiteral("{^A}") + QString::fromUtf8(kind.typed));
            ExpectAt(kind, 0, "typed");
            ExpectPlaced("typed");
            // (The list opened again may show its key column after the check box's.)
            Keys("{ENTER}");
            if (query.State() != dsBrowse)
                Keys("{DOWN}");
            EXPECT_EQ(query.State(), dsBrowse);
            EXPECT_EQ(ServerById(kind, relist.firstId), Expected(kind, was));
            EXPECT_EQ(Server(kind, row), before);
            query.Close();
            query.SQL.SetText(select + "ORDER BY ID");
            query.Open();
        }
    }
}

TEST_F(GridWalkStepsFirebird, TitleClicksLeaveTheRecordWhereItIs)
{
    int nextId = 2000;
    query.OnNewRecord = [&](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(nextId++); };
    for (const Kind& kind : kinds) {
        const int c = kind.column;
        SCOPED_TRACE(kind.field);
        const int row = 40;
        view->Cell(c, row);
        ASSERT_GT(grid->CellRect(c, row).top(), grid->CellRect(c, grid->rowAt(0)).top());
        const QString values[] = {Server(kind, row - 1), Server(kind, row), Server(kind, row + 1)};
        for (int title : {c, c == 0 ? 1 : 0}) {
            ClickTitle(title);
            ExpectAt(kind, row, "title clicked");
            ExpectPlaced("title clicked");
        }
        // A new row typed into stays new, unposted, under a title click.
        Keys("{INS}");
        const int id = nextId - 1;
        Keys(kind.editor == Line ? QStringLiteral("{F2}") + kind.typed : QString::fromUtf8(kind.typed));
        ClickTitle(c);
        EXPECT_EQ(query.State(), dsInsert);
        EXPECT_EQ(grid->currentIndex().row(), row);
        EXPECT_EQ(grid->currentIndex().column(), c);
        EXPECT_FALSE(ServerHas(id));
        ExpectPlaced("title clicked on a new row");
        Keys("{ESC}{ESC}");
        if (query.State() == dsInsert)
            Keys("{ESC}");
        EXPECT_EQ(query.State(), dsBrowse);
        EXPECT_FALSE(ServerHas(id));
        for (int r : {row - 1, row, row + 1})
            EXPECT_EQ(Server(kind, r), values[r - row + 1]);
    }
}

}  // namespace
