// What the grid's date editor and memo panel leave in a Firebird table by every way a person leaves
// them: the day 0 (30.12.1899) typed into a date or timestamp cell is a cleared field whatever key or
// click ends the typing, the days beside it are dates; Esc in the memo panel leaves the record as it
// was before the panel opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "components/sBitBtnKV.h"
#include "general/KvGenelU.h"
#include "platform/db/Query.h"
#include "platform/ui/TsDBMemo.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

enum { cID, cAD, cTARIH, cZAMAN, cNOTLAR };

struct GridEditorExitFirebird : testsupport::FirebirdTableTest<> {
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    TADQuery query;
    TDataSource source;
    std::unique_ptr<testsupport::GridWindow> view;
    TKVRXDBGrid* grid = nullptr;
    QLineEdit* other = nullptr;  // another control of the window
    static constexpr int rows = 140;

    void SetUp() override
    {
        CreateTable("T_KX_",
                    "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(30), TARIH DATE, ZAMAN TIMESTAMP, "
                    "NOTLAR BLOB SUB_TYPE TEXT");
        connection.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %2) DO BEGIN "
                                          "INSERT INTO %1 VALUES (:I, 'Ad', '2024-03-01', '2024-03-15 09:00', "
                                          "'Not'); I = I + 1; END END")
                               .arg(table)
                               .arg(rows));
        query.SetConnection(&connection);
        query.SQL.SetText(QStringLiteral("SELECT ID, AD, TARIH, ZAMAN, NOTLAR FROM %1 ORDER BY ID").arg(table));
        query.Open();
        source.SetDataSet(&query);
        view = std::make_unique<testsupport::GridWindow>(&source, &kv, QSize(900, 420));
        grid = view->grid;
        other = new QLineEdit(&view->window);
        view->window.layout()->addWidget(other);
        for (int c = 0; c <= cNOTLAR; ++c)
            grid->Columns()[c]->SetWidth(140);
        view->Paint();
    }
    void TearDown() override
    {
        view.reset();
        query.Close();
        FirebirdTableTest::TearDown();
    }

    static void Keys(const QString& script) { testsupport::TypeKeys(nullptr, script); }
    QPoint At(int column, int row) const
    {
        return grid->viewport()->mapFrom(grid, grid->CellRect(column, row).center());
    }
    // The server's value of the row's column, "NULL" for none.
    std::string Server(const char* field, int id)
    {
        TADConnection fresh;
        testsupport::OpenTestFirebird(fresh);
        TADQuery q;
        q.SetConnection(&fresh);
        q.SQL.SetText(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(QLatin1String(field), table).arg(id));
        q.Open();
        return q.Fields(0)->IsNull() ? "NULL" : q.Fields(0)->AsString().toStdString();
    }
};

// Every way out of the date editor once a date is typed; the same text stored by each.
enum Exit { Enter, Tab, BackTab, Up, Down, ClickSameRow, ClickOtherRow, ClickOtherControl };
const char* const exitNames[] = {
    "Enter", "Tab", "Shift+Tab", "Up", "Down", "click in the row", "click in another row", "click on another control"};

TEST_F(GridEditorExitFirebird, DayZeroTypedIntoADateCellIsAClearedFieldByEveryWayOut)
{
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installed{&boxes};
    struct Typed {
        const char* text;
        const char* tarih;  // stored in the DATE column
        const char* zaman;  // stored in the TIMESTAMP column (its time kept)
    } const typed[] = {
        {"30121899", "NULL", "NULL"},
        {"30.12.1899", "NULL", "NULL"},
        {"29121899", "29.12.1899", "29.12.1899 09:00:00"},
        {"31121899", "31.12.1899", "31.12.1899 09:00:00"},
    };
    int row = 1;
    for (const Typed& t : typed) {
        for (const int column : {cTARIH, cZAMAN}) {
            const char* field = column == cTARIH ? "TARIH" : "ZAMAN";
            const std::string expected = column == cTARIH ? t.tarih : t.zaman;
            for (Exit exit : {Enter, Tab, BackTab, Up, Down, ClickSameRow, ClickOtherRow, ClickOtherControl}) {
                SCOPED_TRACE(testing::Message()
                             << t.text << " in " << field << " left by " << exitNames[exit] << " in row " << row);
                ASSERT_LT(row, rows - 1);
                view->Cell(column, row);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, At(column, row));
                ASSERT_TRUE(grid->DateEditor()->isVisible());
                Keys(QString::fromLatin1(t.text));
                ASSERT_EQ(QApplication::focusWidget(), grid->DateEditor());
                switch (exit) {
                case Enter:
                    Keys("{ENTER}");
                    break;
                case Tab:
                    Keys("{TAB}");
                    break;
                case BackTab:
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                    break;
                case Up:
                    Keys("{UP}");
                    break;
                case Down:
                    Keys("{DOWN}");
                    break;
                case ClickSameRow:
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, At(cAD, row));
                    break;
                case ClickOtherRow:
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, At(cAD, row - 1));
                    break;
                case ClickOtherControl:
                    QTest::mouseClick(other, Qt::LeftButton);
                    break;
                }
                view->Paint();
                EXPECT_NE(QApplication::focusWidget(), grid->DateEditor());
                if (query.State() != dsBrowse)
                    query.Post();
                EXPECT_EQ(Server(field, row + 1), expected);
                EXPECT_EQ(Server("AD", row + 1), "Ad");
                // The rows beside it keep their dates.
                EXPECT_EQ(Server(field, row), column == cTARIH ? "01.03.2024" : "15.03.2024 09:00:00");
                EXPECT_EQ(Server(field, row + 2), column == cTARIH ? "01.03.2024" : "15.03.2024 09:00:00");
                row += 2;  // the rows beside it stay as they were
            }
        }
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Text typed into the memo panel and dropped with Esc leaves the record as it was: browsing when the
// panel started the editing, still edited (with its own change) when it was edited before.
TEST_F(GridEditorExitFirebird, EscInTheMemoPanelLeavesTheRecordAsItWas)
{
    TK_KvRxDBGridGenelF* form = TK_KvRxDBGridGenelF::Instance();
    struct Case {
        const char* before;  // typed into AD first ("" for nothing)
        TDataSetState state;
    } const cases[] = {{"", dsBrowse}, {"Yeni", dsEdit}};
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        view->Cell(cAD, row);
        if (*c.before)
            Keys(QString::fromLatin1(c.before) + "{ENTER}");
        ASSERT_EQ(query.State(), c.state);
        bool edited = false;
        testsupport::OnModal([&](QDialog*) {
            ASSERT_EQ(QApplication::focusWidget(), form->MemoBLOB);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), " eklendi");
            edited = query.State() != dsBrowse;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, At(cNOTLAR, row));
        QCoreApplication::processEvents();
        EXPECT_TRUE(edited);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(query.State(), c.state);
        EXPECT_EQ(query.FieldByName("NOTLAR")->AsString(), "Not");
        EXPECT_EQ(query.FieldByName("AD")->AsString(), *c.before ? c.before : "Ad");
        EXPECT_EQ(query.RecNo(), row + 1);
        QApplication::setActiveWindow(&view->window);
        grid->setFocus();
        Keys("{DOWN}");
        EXPECT_EQ(query.State(), dsBrowse);
        EXPECT_EQ(Server("NOTLAR", row + 1), "Not");
        EXPECT_EQ(Server("AD", row + 1), *c.before ? c.before : "Ad");
        row += 2;
    }

    // Tamam still writes what was typed.
    view->Cell(cNOTLAR, row);
    testsupport::OnModal([&](QDialog*) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), " eklendi");
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, At(cNOTLAR, row));
    QApplication::setActiveWindow(&view->window);
    grid->setFocus();
    Keys("{DOWN}");
    EXPECT_EQ(Server("NOTLAR", row + 1), "Not eklendi");
}

}  // namespace
