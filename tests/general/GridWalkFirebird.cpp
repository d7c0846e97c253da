// One walk over every kind of column of the library's grid on a Firebird table, reached every way a
// person reaches a cell (a click, a double click, Tab, Shift+Tab, the arrows, Enter out of the
// editor before, Home and End), then typed into, Enter, Down, Up, Esc and a right click, with the
// current cell, the control showing and the value on the server checked after each step. A mend of
// one of these paths must not break another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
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

}  // namespace
