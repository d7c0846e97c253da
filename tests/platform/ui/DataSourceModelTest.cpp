// The table model over a data source: reading rows fires nothing and posts nothing, dataset changes
// become the narrowest model signals, and views fetch rows on demand through it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSourceModel.h"
#include "tests/support/MemoryTable.h"

namespace {

// Fixture: a five-row memory table bound to the model through source, with seven before/after
// dataset events hooked so that any of them firing appends to events.
struct DataSourceModelTest : testsupport::MemoryTableTest {
    DataSourceModel model;
    QStringList events;

    void SetUp() override
    {
        // Row index i holds ID i+1, "Satır i+1" and KUTLE "i+1,5"; for example, row 1 gets 2,
        // "Satır 2" and "2,5", which the reading test below expects.
        Fill({{"ID", ftInteger}, {"AD", ftString, 20}, {"KUTLE", ftFMTBcd, 4}}, 5, [&](int row) {
            const int i = row + 1;
            table.FieldByName("ID")->SetAsInteger(i);
            table.FieldByName("AD")->SetAsString(QStringLiteral("Satır %1").arg(i));
            table.FieldByName("KUTLE")->SetAsString(QStringLiteral("%1,5").arg(i));
        });
        // Each hook adds one entry, so a model read that scrolled, edited, posted, cancelled or
        // inserted would leave text behind.
        for (auto* event : {&table.BeforeScroll, &table.AfterScroll, &table.BeforePost, &table.AfterPost,
                            &table.BeforeEdit, &table.BeforeCancel, &table.BeforeInsert})
            *event = [this](TDataSet*) { events << "dataset event"; };
        model.SetDataSource(&source);
    }

    // Every model signal a change can give.
    struct Signals {
        // One spy per change signal of QAbstractItemModel; Total adds them up so a test can
        // require that a move caused no model change at all.
        QSignalSpy reset, inserted, removed, changed, layout;
        explicit Signals(DataSourceModel& m)
            : reset(&m, &QAbstractItemModel::modelReset),
              inserted(&m, &QAbstractItemModel::rowsInserted),
              removed(&m, &QAbstractItemModel::rowsRemoved),
              changed(&m, &QAbstractItemModel::dataChanged),
              layout(&m, &QAbstractItemModel::layoutChanged)
        {}
        int Total() const
        {
            return int(reset.size() + inserted.size() + removed.size() + changed.size() + layout.size());
        }
    };
};

TEST_F(DataSourceModelTest, ReadingAnyRowFiresNoEventAndPostsNothing)
{
    table.Next();
    table.Edit();
    table.FieldByName("AD")->SetAsString("düzeltiliyor");
    // Drops the events from Next and Edit above, so only what the reads cause is counted.
    events.clear();
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            shown << model.data(model.index(row, column)).toString();
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(table.RecNo(), 2);
    // shown is filled row by row over three columns, so indices 3 to 5 are row 1: the unposted
    // edit already shows through the model.
    EXPECT_EQ(shown.mid(3, 3), QStringList({"2", "düzeltiliyor", "2,5"}));
    // KUTLE, a BCD field, is aligned right.
    EXPECT_EQ(model.data(model.index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    table.Cancel();
}

TEST_F(DataSourceModelTest, ChangesBecomeTheNarrowestSignals)
{
    Signals s(model);
    // CurrentRowChanged carries the new 0-based row; two Next calls from record 1 end on row 2.
    QSignalSpy current(&model, &DataSourceModel::CurrentRowChanged);
    table.Next();
    table.Next();  // scrolling: no model change at all
    EXPECT_EQ(s.Total(), 0);
    EXPECT_EQ(current.size(), 2);
    EXPECT_EQ(current.last().first().toInt(), 2);

    table.Edit();
    table.FieldByName("AD")->SetAsString("x");  // one cell
    ASSERT_EQ(s.changed.size(), 1);
    // Both corners of the range are the one edited cell, row 2 column 1.
    EXPECT_EQ(s.changed.last().at(0).toModelIndex(), model.index(2, 1));
    EXPECT_EQ(s.changed.last().at(1).toModelIndex(), model.index(2, 1));
    table.Post();  // the row as stored
    EXPECT_EQ(s.changed.last().at(0).toModelIndex().row(), 2);
    EXPECT_EQ(s.changed.last().at(1).toModelIndex().row(), 2);

    // The cursor is on record 3, so the new row lands at index 2 (the first-row argument of
    // rowsInserted) and rowCount becomes 6.
    table.Insert();  // a row appears at the cursor
    ASSERT_EQ(s.inserted.size(), 1);
    EXPECT_EQ(s.inserted.last().at(1).toInt(), 2);
    EXPECT_EQ(model.rowCount(), 6);
    table.Cancel();
    ASSERT_EQ(s.removed.size(), 1);
    EXPECT_EQ(model.rowCount(), 5);
    // After Cancel the cursor is back on ID 3; deleting it leaves ID 4 at row 2.
    table.Delete();
    EXPECT_EQ(s.removed.size(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "4");
    EXPECT_EQ(s.reset.size(), 0);

    // Disabled controls: nothing, then one reset.
    table.DisableControls();
    // While controls are disabled the delete emits no rowsRemoved; EnableControls then gives a
    // single reset, and the model shows the remaining 3 rows.
    table.First();
    table.Delete();
    EXPECT_EQ(s.removed.size(), 2);
    table.EnableControls();
    EXPECT_EQ(s.reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DataSourceModelTest, ColumnsAreTheFieldsAskedFor)
{
    // "YOK" names no field: its column remains, with a null field, no data and no edit flag.
    model.SetColumns({"AD", "YOK", "ID"});
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.ColumnField(2), table.FieldByName("ID"));
    EXPECT_EQ(model.ColumnField(1), nullptr);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Satır 1");
    EXPECT_FALSE(model.data(model.index(0, 1)).isValid());
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // The header follows the field's DisplayLabel.
    table.FieldByName("AD")->DisplayLabel = "Ad";
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Ad");

    // Writing through the model moves to the row, edits and leaves the post to the next move.
    ASSERT_TRUE(model.setData(model.index(3, 0), "yeni"));
    // Row 3 is record 4.
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.State(), dsEdit);
    QStringList refused;
    // Swaps in a handler that collects the conversion error as a message; the previous one is put
    // back right after.
    const auto previous =
        platform::Application::SetExceptionHandler([&](QObject*, const QString& message) { refused << message; });
    EXPECT_FALSE(model.setData(model.index(3, 2), "sayı değil"));  // refused, nothing changes
    platform::Application::SetExceptionHandler(previous);
    EXPECT_EQ(refused, QStringList{"'sayı değil' is not a valid integer value"});
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 4);
    // Lookup reads the stored value, so "yeni" for ID 4 shows that the edit was posted.
    table.First();
    EXPECT_EQ(table.Lookup("ID", 4, "AD").toString(), "yeni");
}

TEST(DataSourceModelFetch, ViewsFetchRowsOnDemand)
{
    // An SQLite file in a temporary directory, with 500 rows inserted inside one transaction.
    QTemporaryDir dir;
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=" + dir.filePath("t.db");
    connection.ExecSQL("CREATE TABLE T (ID INTEGER PRIMARY KEY)");
    connection.StartTransaction();
    for (int i = 1; i <= 500; ++i)
        connection.ExecSQL("INSERT INTO T VALUES (:ID)", {i});
    connection.Commit();
    TADQuery q;
    q.SetConnection(&connection);
    // With a rowset of 20 the model reports only the rows fetched so far: 20 at first, 40 after
    // one fetchMore.
    q.FetchOptions.RowsetSize = 20;
    q.SQL.SetText("SELECT ID FROM T ORDER BY ID");
    q.Open();
    TDataSource source;
    source.SetDataSet(&q);
    DataSourceModel model;
    model.SetDataSource(&source);
    EXPECT_EQ(model.rowCount(), 20);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 40);
    EXPECT_EQ(q.RecNo(), 1);  // the cursor stayed

    // A view scrolled to its end asks for more.
    QTableView view;
    view.setModel(&model);
    view.resize(200, 300);
    view.show();
    // Several rounds of scrolling and event processing give the view its chances to call
    // fetchMore; the query's cursor must still stay on record 1.
    for (int i = 0; i < 5; ++i) {
        view.scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(model.rowCount(), 40);
    EXPECT_EQ(q.RecNo(), 1);
}

}  // namespace
