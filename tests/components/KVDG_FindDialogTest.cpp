// The grid's find window over a memory table with Turkish texts: the cell search alone (folding,
// direction, wrapping into the next or prior record, which columns count), then the shared window as a
// user drives it (F3, F2, Enter, Esc, the restart after a new text, the not-found message and the
// dataset back where it was, the timers), and what may happen while a long search lets the
// application run: painting, Esc, the grid's window closed or freed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "components/KVDG_FindDialogU.h"
#include "components/KVRXDBGrid.h"
#include "platform/core/TurkishCase.h"
#include "platform/db/MemoryData.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/UiDoubles.h"

namespace {

enum { cID, cAD, cSEHIR, cNOT, cTARIH };

struct Row {
    const char* ad;
    const char* sehir;
    const char* note;
};
const Row kRows[] = {
    {"Işık", "İzmir", "kırmızı"},
    {"ılık", "Iğdır", "istanbul yolu"},
    {"Deniz", "Sinop", "mavi 2024"},
    {"Ilgaz", "Kilis", "Kış"},
};

void Fill(TJvMemoryData& table, int copies = 1)
{
    table.AddFieldDef("ID", ftInteger);
    table.AddFieldDef("AD", ftString, 20);
    table.AddFieldDef("SEHIR", ftWideString, 20);
    table.AddFieldDef("NOTU", ftString, 30);
    table.AddFieldDef("TARIH", ftDate);
    table.Open();
    table.DisableControls();
    for (int n = 0; n < copies; ++n)
        for (const Row& r : kRows) {
            table.Append();
            table.Fields(cID)->SetAsInteger(table.RecordCount() + 1);
            table.Fields(cAD)->SetAsString(QString::fromUtf8(r.ad));
            table.Fields(cSEHIR)->SetAsString(QString::fromUtf8(r.sehir));
            table.Fields(cNOT)->SetAsString(QString::fromUtf8(r.note));
            table.Fields(cTARIH)->SetAsDateTime(45000 + n);
            table.Post();
        }
    table.EnableControls();
    table.First();
}

// ---- The cell search alone ------------------------------------------------------------------------------

struct SearchCellsTest : ::testing::Test {
    TJvMemoryData table;
    std::vector<TField*> fields;
    int moves = 0;
    void SetUp() override
    {
        Fill(table);
        // The columns as the grid gives them: only text fields are searched.
        for (int i = 0; i < table.FieldCount(); ++i) {
            TField* f = table.Fields(i);
            fields.push_back(f->DataType() == ftString || f->DataType() == ftWideString ? f : nullptr);
        }
    }
    // (record, column) of the hit, or (start record, -1).
    std::pair<int, int> Find(const char* text, bool forward, int recNo, int column)
    {
        table.SetRecNo(recNo);
        const int hit = SearchCells(table, fields, platform::TurkishUpperCase(QString::fromUtf8(text)), forward, column,
                                    [this] { return ++moves, true; });
        return {table.RecNo(), hit};
    }
};

TEST_F(SearchCellsTest, FoldsTurkishLettersAndWrapsIntoTheNextOrPriorRecord)
{
    struct Case {
        const char* text;
        bool forward;
        int recNo, column;
        std::pair<int, int> hit;
    } cases[] = {
        // "i" folds to "İ" and "ı" to "I": each finds only its own letter, in either case.
        {"izm", true, 1, cAD, {1, cSEHIR}},
        {"İZM", true, 1, cAD, {1, cSEHIR}},
        {"ilis", true, 1, cAD, {4, cSEHIR}},
        {"ılg", true, 1, cAD, {4, cAD}},
        {"ILG", true, 1, cAD, {4, cAD}},
        {"ilg", true, 1, cAD, {1, -1}},
        {"kırm", true, 1, cAD, {1, cNOT}},
        {"KIRM", true, 1, cAD, {1, cNOT}},
        {"kirm", true, 1, cAD, {1, -1}},
        {"ist", true, 1, cAD, {2, cNOT}},
        {"IST", true, 1, cAD, {1, -1}},
        // The start column counts; past it the search goes on in the next record from its first column.
        {"ı", true, 1, cNOT, {1, cNOT}},
        {"ı", true, 1, cTARIH, {2, cAD}},
        {"ı", true, 4, cNOT, {4, cNOT}},
        {"ı", true, 4, cTARIH, {4, -1}},
        // Backwards: from the start column down, then the prior record from its last column.
        {"ı", false, 2, cAD, {2, cAD}},
        {"ı", false, 2, cID, {1, cNOT}},
        {"den", false, 4, cSEHIR, {3, cAD}},
        {"ı", false, 1, cID, {1, -1}},
        {"ı", false, 1, -1, {1, -1}},
        // Blanks typed around the word are part of it.
        {" yolu", true, 1, cAD, {2, cNOT}},
        {"yolu ", true, 1, cAD, {1, -1}},
    };
    for (const Case& c : cases) {
        const auto [recNo, column] = Find(c.text, c.forward, c.recNo, c.column);
        // Without a hit the dataset stands at its end or beginning; the window takes it back.
        const int expectedRecNo = c.hit.second >= 0 ? c.hit.first : (c.forward ? 4 : 1);
        EXPECT_EQ(column, c.hit.second) << c.text << (c.forward ? " forward" : " backward");
        EXPECT_EQ(recNo, expectedRecNo) << c.text << (c.forward ? " forward" : " backward");
    }
}

TEST_F(SearchCellsTest, NumbersAndDatesAreNotSearchedAndAStopEndsWithoutTouchingTheRows)
{
    EXPECT_EQ(Find("2024", true, 1, 0).second, cNOT);  // the note's text, not a number
    EXPECT_EQ(Find("3", true, 1, 0).second, -1);       // IDs 1 to 4
    EXPECT_EQ(Find(qPrintable(table.Fields(cTARIH)->AsString().left(4)), true, 1, 0).second, -1);

    table.First();
    int calls = 0;
    const int hit = SearchCells(table, fields, QStringLiteral("MAVİ"), true, 0, [&] { return ++calls < 1; });
    EXPECT_EQ(hit, -1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(table.RecNo(), 2) << "stopped after the first move";
}

// ---- The window ------------------------------------------------------------------------------------------

struct FindDialog : ::testing::Test {
    QTemporaryDir dir;
    testsupport::FakeKvGenel service{dir.path()};
    TJvMemoryData table;
    TDataSource source;
    QPointer<QWidget> window = new QWidget;
    TKVRXDBGrid* grid = nullptr;
    TKVDG_FindDialogF* dialog = nullptr;
    int afterScrolls = 0;

    void SetUp() override { Build(1); }
    void TearDown() override
    {
        delete window;
        // The shared window outlives the test: no timer of it may bring another test's window forward.
        if (TKVDG_FindDialogF* shared = TKVDG_FindDialogF::Shared()) {
            shared->Timer1.stop();
            shared->hide();
        }
    }
    void Build(int copies)
    {
        Fill(table, copies);
        table.AfterScroll = [this](TDataSet*) { ++afterScrolls; };
        source.SetDataSet(&table);
        auto* layout = new QVBoxLayout(window);
        grid = new TKVRXDBGrid(window);
        grid->KvGenel = &service;
        grid->SetDataSource(&source);
        layout->addWidget(grid);
        window->resize(700, 300);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        grid->ExecuteFindDialog();
        dialog = TKVDG_FindDialogF::Shared();
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        afterScrolls = 0;
    }
    void Type(const char* text) { dialog->EditFIND()->setText(QString::fromUtf8(text)); }
    // The user's key goes to the find window, even when its timer has brought the grid's window forward.
    void Key(Qt::Key key)
    {
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog->EditFIND(), key);
    }
    std::pair<int, int> Cell() const { return {table.RecNo(), grid->SelectedIndex()}; }
};

TEST_F(FindDialog, F3AndEnterGoForwardFromTheSelectedCellF2Backwards)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Metin Ara"));
    // A dialog border: a close box, neither minimise nor maximise, no resizing.
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);  // only the buttons asked for, on any window system
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    Type("ı");
    // After a new text the search starts at the first record, from its first column.
    grid->SetSelectedIndex(cNOT);
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(), std::make_pair(1, int(cAD)));
    // The next hit in the same record first, then in later records.
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(), std::make_pair(1, int(cNOT)));
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(), std::make_pair(2, int(cAD)));
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(), std::make_pair(2, int(cSEHIR)));
    Key(Qt::Key_F2);
    EXPECT_EQ(Cell(), std::make_pair(2, int(cAD)));
    Key(Qt::Key_F2);
    EXPECT_EQ(Cell(), std::make_pair(1, int(cNOT)));
    EXPECT_EQ(dialog->FoundColumn(), cNOT);
    EXPECT_TRUE(service.messages.isEmpty());
    // The moves ran without the AfterScroll handler; it heard of each record found once.
    EXPECT_EQ(afterScrolls, 6);
    // 10 ms after a hit the grid's window comes back.
    EXPECT_TRUE(dialog->Timer1.isActive());
    EXPECT_EQ(dialog->Timer1.interval(), 10);

    // A new text starts at the first record again.
    Type("den");
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(), std::make_pair(3, int(cAD)));
    Type("ilis");
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(), std::make_pair(4, int(cSEHIR)));
}

TEST_F(FindDialog, NoHitSaysSoAndLeavesTheDatasetWhereTheSearchBegan)
{
    table.SetRecNo(2);
    grid->SetSelectedIndex(cAD);
    afterScrolls = 0;
    struct Case {
        const char* text;
        Qt::Key key;
    } cases[] = {
        {"yok böyle", Qt::Key_F3},
        {"ılık", Qt::Key_F2},  // record 2's own name is the selected cell: backwards starts left of it
        {"2024", Qt::Key_F2},  // only in a later record
        {"45", Qt::Key_F3},    // only in the date and ID columns
    };
    for (const Case& c : cases) {
        service.messages.clear();
        Type(c.text);
        Key(c.key);
        EXPECT_EQ(Cell(), std::make_pair(2, int(cAD))) << c.text;
        EXPECT_EQ(service.messages, QStringList{QStringLiteral("Aranan kelime bulunamadı.")}) << c.text;
        EXPECT_EQ(dialog->FoundColumn(), -1);
        EXPECT_EQ(dialog->Timer1.interval(), 2000);
        EXPECT_TRUE(dialog->Timer1.isActive());
    }
    EXPECT_EQ(afterScrolls, 0) << "no record found, no scroll reported";
    // Backwards from the first cell of the first record ends at once.
    service.messages.clear();
    table.First();
    grid->SetSelectedIndex(0);
    Type("ı");
    Key(Qt::Key_F2);
    EXPECT_EQ(service.messages.size(), 1);
    EXPECT_EQ(Cell(), std::make_pair(1, 0));
}

TEST_F(FindDialog, BlankTextDisablesTheSearchesAndEscHidesTheWindow)
{
    for (const char* text : {"", "   "}) {
        Type(text);
        EXPECT_FALSE(dialog->FindNext()->isEnabled());
        EXPECT_FALSE(dialog->FindPrior()->isEnabled());
        Key(Qt::Key_Return);
        Key(Qt::Key_F3);
        EXPECT_EQ(Cell(), std::make_pair(1, 0));
        EXPECT_TRUE(service.messages.isEmpty());
    }
    Type(" x");
    EXPECT_TRUE(dialog->FindNext()->isEnabled());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Shown again: the text and the restart are reset.
    grid->ExecuteFindDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->EditFIND()->text().isEmpty());
}

TEST_F(FindDialog, TimerBringsTheGridsWindowBackRestoringItWhenMinimised)
{
    window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMinimized());
    dialog->Timer1.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized(); }, 2000));
    EXPECT_FALSE(dialog->Timer1.isActive());
}

// A search over many records yields to the application as it goes.
struct LongFindDialog : FindDialog {
    void SetUp() override { Build(20000); }
};

TEST_F(LongFindDialog, KeepsPaintingAndEscStopsTheSearchBackOnTheStartingRecord)
{
    struct Painted : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } painted;
    painted.resize(50, 50);
    painted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painted));
    QApplication::setActiveWindow(dialog);
    table.SetRecNo(3);
    grid->SetSelectedIndex(cAD);
    Type("yok böyle");
    int paintsDuring = -1;
    QString closeCaption;
    // Once the search runs, another window asks to be painted; as soon as it was, Esc is pressed.
    int before = -1;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (before < 0) {
            before = painted.paints;
            painted.update();
            return;
        }
        if (painted.paints == before)
            return;
        poll.stop();
        paintsDuring = painted.paints - before;
        closeCaption = dialog->Kapat()->text();
        EXPECT_TRUE(dialog->Busy());
        // A second search does not start inside the first.
        dialog->FindNext()->trigger();
        QTest::keyClick(dialog->EditFIND(), Qt::Key_Escape);
    });
    poll.start();
    Key(Qt::Key_F3);
    poll.stop();
    EXPECT_GT(paintsDuring, 0);
    EXPECT_EQ(closeCaption, QStringLiteral("Dur"));
    EXPECT_EQ(dialog->Kapat()->text(), QStringLiteral("Kapat"));
    EXPECT_FALSE(dialog->Busy());
    EXPECT_TRUE(dialog->isVisible()) << "Esc stopped the search, the window stays";
    EXPECT_EQ(Cell(), std::make_pair(3, int(cAD)));
    EXPECT_EQ(service.messages, QStringList{QStringLiteral("Aranan kelime bulunamadı.")});
    EXPECT_FALSE(table.ControlsDisabled());
    EXPECT_TRUE(bool(table.AfterScroll));
}

TEST_F(LongFindDialog, AGridAskingForTheWindowDuringASearchIsTheOneSearchedNext)
{
    TJvMemoryData other;
    Fill(other);
    TDataSource otherSource;
    otherSource.SetDataSet(&other);
    QWidget otherWindow;
    auto* otherGrid = new TKVRXDBGrid(&otherWindow);
    otherGrid->KvGenel = &service;
    otherGrid->SetDataSource(&otherSource);
    (new QVBoxLayout(&otherWindow))->addWidget(otherGrid);
    otherWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
    // The other grid asks while the search of this one lets the application run.
    Type("Sinop");
    bool busy = false;
    QTimer::singleShot(0, [&] {
        busy = dialog->Busy();
        otherGrid->ExecuteFindDialog();
    });
    Key(Qt::Key_F3);
    ASSERT_TRUE(busy);
    EXPECT_EQ(dialog->Grid, otherGrid);
    // The grid asked for last is searched, from its first record.
    other.Last();
    otherGrid->SetSelectedIndex(cTARIH);
    Key(Qt::Key_F3);
    EXPECT_EQ(other.RecNo(), 3);
    EXPECT_EQ(otherGrid->SelectedIndex(), int(cSEHIR));
}

TEST_F(LongFindDialog, ClosingOrFreeingTheGridsWindowEndsTheSearchSafely)
{
    // Closed: the search ends without a message, the dataset back on its record with its handler.
    table.SetRecNo(5);
    Type("yok böyle");
    QTimer::singleShot(0, [&] { window->close(); });
    Key(Qt::Key_F3);
    EXPECT_FALSE(dialog->Busy());
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_FALSE(table.ControlsDisabled());
    EXPECT_TRUE(bool(table.AfterScroll));
    EXPECT_TRUE(service.messages.isEmpty());

    // Freed with its grid, the dataset living on elsewhere.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    grid->ExecuteFindDialog();
    QApplication::setActiveWindow(dialog);
    Type("yok böyle");
    QTimer::singleShot(0, [&] { delete window; });
    Key(Qt::Key_F3);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(dialog->Busy());
    EXPECT_FALSE(dialog->isVisible()) << "the window closes with the grid it shows for";
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_FALSE(table.ControlsDisabled());
    EXPECT_TRUE(service.messages.isEmpty());
}

TEST_F(LongFindDialog, TheDatasetFreedOrClosedDuringTheSearchEndsIt)
{
    Type("yok böyle");
    QTimer::singleShot(0, [&] { table.Close(); });
    Key(Qt::Key_F3);
    EXPECT_FALSE(dialog->Busy());
    EXPECT_FALSE(table.ControlsDisabled());
    EXPECT_TRUE(service.messages.isEmpty());

    // Closed and opened again at once: its fields are new ones, the search's are gone.
    TJvMemoryData reopened;
    Fill(reopened, 3000);
    source.SetDataSet(&reopened);
    Type("yok böyle");
    QTimer::singleShot(0, [&] {
        reopened.Close();
        reopened.Open();
    });
    Key(Qt::Key_F3);
    EXPECT_FALSE(dialog->Busy());
    EXPECT_FALSE(reopened.ControlsDisabled());
    EXPECT_TRUE(service.messages.isEmpty());

    // A dataset of the form's own, freed with it while the search runs.
    auto* own = new TJvMemoryData(window);
    Fill(*own, 3000);
    source.SetDataSet(own);
    grid->ExecuteFindDialog();
    QApplication::setActiveWindow(dialog);
    Type("yok böyle");
    QTimer::singleShot(0, [&] { delete own; });
    Key(Qt::Key_F3);
    EXPECT_FALSE(dialog->Busy());
    EXPECT_TRUE(service.messages.isEmpty());
}

}  // namespace
