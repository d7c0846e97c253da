// Rows fetched on demand, on Firebird and SQLite: a rowset at Open, more as the cursor moves or a view
// asks, the rest for Last; unidirectional datasets; cursors kept open across statements and read to
// their end before their transaction ends.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Query.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

constexpr int kRows = 95;

void Fill(TADConnection& connection, const QString& table)
{
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20))").arg(table));
    connection.StartTransaction();
    for (int i = 1; i <= kRows; ++i)
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (:ID, :AD)").arg(table),
                           {i, QStringLiteral("satır %1").arg(i)});
    connection.Commit();
}

struct Events {
    int scrolls = 0;
    QList<QPair<int, int>> inserted;
    void Watch(TADQuery& q)
    {
        q.AfterScroll = [this](TDataSet*) { ++scrolls; };
        QObject::connect(&q, &TDataSet::RowsInserted,
                         [this](int row, int count) { inserted << qMakePair(row, count); });
    }
};

void CheckRowsComeAsTheCursorMoves(TADConnection& connection, const QString& table)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.FetchOptions.RowsetSize = 10;
    q.SQL.SetText(QStringLiteral("SELECT ID, AD FROM %1 ORDER BY ID").arg(table));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 10);
    EXPECT_TRUE(q.CanFetchMore());
    Events events;
    events.Watch(q);
    q.MoveBy(10);  // past the tenth row: the next rowset comes
    EXPECT_EQ(q.RecNo(), 11);
    EXPECT_EQ(q.RecordCount(), 20);
    EXPECT_EQ(events.inserted, (QList<QPair<int, int>>{{10, 10}}));

    // A view asks for more: rows come, the cursor stays and no dataset event runs.
    events.scrolls = 0;
    EXPECT_EQ(q.FetchMore(), 10);
    EXPECT_EQ(q.RecNo(), 11);
    EXPECT_EQ(q.RowCount(), 30);
    EXPECT_EQ(q.RowValue(29, 0).toInt(), 30);
    EXPECT_EQ(events.scrolls, 0);

    ASSERT_TRUE(q.Locate("ID", 47));
    EXPECT_EQ(q.RecordCount(), 50);
    q.Last();
    EXPECT_EQ(q.RecordCount(), kRows);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), kRows);
    EXPECT_TRUE(q.Eof());
    EXPECT_FALSE(q.CanFetchMore());

    // Mode "all" reads everything at Open; "manual" only when asked.
    q.Close();
    q.FetchOptions.Mode = fmAll;
    q.Open();
    EXPECT_EQ(q.RecordCount(), kRows);
    q.Close();
    q.FetchOptions.Mode = fmManual;
    q.Open();
    q.MoveBy(20);
    EXPECT_EQ(q.RecordCount(), 10);
    EXPECT_TRUE(q.Eof());
    q.FetchAll();
    EXPECT_EQ(q.RecordCount(), kRows);
}

void CheckUnidirectional(TADConnection& connection, const QString& table)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.FetchOptions.RowsetSize = 10;
    q.FetchOptions.Unidirectional = true;
    q.SQL.SetText(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table));
    q.Open();
    q.First();  // still on the first row: allowed
    int sum = 0, seen = 0;
    for (; !q.Eof(); q.Next()) {
        sum += q.Fields(0)->AsInteger();
        ++seen;
        EXPECT_EQ(q.RecNo(), seen);
        EXPECT_LE(q.RowCount(), 10);  // only the rows from the cursor on are held
    }
    EXPECT_EQ(seen, kRows);
    EXPECT_EQ(sum, kRows * (kRows + 1) / 2);
    EXPECT_EQ(q.RecordCount(), kRows);
    EXPECT_THROW(q.Prior(), EDatabaseError);
    EXPECT_THROW(q.First(), EDatabaseError);
    EXPECT_THROW(q.Locate("ID", 1), EDatabaseError);

    q.Close();
    q.Open();
    q.Last();
    EXPECT_EQ(q.Fields(0)->AsInteger(), kRows);
    EXPECT_EQ(q.RowCount(), 1);
}

// Statements run and commit while a cursor is open; the cursor goes on. Ending the transaction reads
// the cursor to its end first.
void CheckCursorsAcrossStatementsAndTransactions(TADConnection& connection, TADConnection& other, const QString& table)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.FetchOptions.RowsetSize = 10;
    q.SQL.SetText(QStringLiteral("SELECT ID, AD FROM %1 ORDER BY ID").arg(table));
    q.Open();
    EXPECT_FALSE(connection.InTransaction());  // the cursor's own transaction is not the program's
    connection.ExecSQL(QStringLiteral("UPDATE %1 SET AD = 'yeni' WHERE ID = 1").arg(table));
    TADQuery check;
    check.SetConnection(&other);
    check.SQL.SetText(QStringLiteral("SELECT AD FROM %1 WHERE ID = 1").arg(table));
    check.Open();
    EXPECT_EQ(check.Fields(0)->AsString(), "yeni");  // committed at once
    check.Close();
    q.MoveBy(15);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 16);

    connection.StartTransaction();
    connection.ExecSQL(QStringLiteral("UPDATE %1 SET AD = 'geri' WHERE ID = 2").arg(table));
    connection.Rollback();
    EXPECT_EQ(q.RecordCount(), kRows);  // read before the transaction ended
    EXPECT_FALSE(q.CanFetchMore());
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 16);
    q.Last();
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), kRows);

    // A cursor still open when the dataset closes ends its transaction (the table can be dropped).
    q.Close();
    q.Open();
    EXPECT_TRUE(q.CanFetchMore());
}

struct DbFetchFirebird : ::testing::Test {
    TADConnection connection, other;
    QString table;

    void SetUp() override
    {
        testsupport::OpenTestFirebird(connection);
        testsupport::OpenTestFirebird(other);
        table = testsupport::UniqueTestTableName("T_FE_");
        Fill(connection, table);
    }
    void TearDown() override { testsupport::DropTestTable(connection, table); }
};

TEST_F(DbFetchFirebird, RowsComeAsTheCursorMoves) { CheckRowsComeAsTheCursorMoves(connection, table); }
TEST_F(DbFetchFirebird, Unidirectional) { CheckUnidirectional(connection, table); }
TEST_F(DbFetchFirebird, CursorsAcrossStatementsAndTransactions)
{
    CheckCursorsAcrossStatementsAndTransactions(connection, other, table);
}

struct DbFetchSQLite : ::testing::Test {
    QTemporaryDir dir;
    TADConnection connection, other;

    void SetUp() override
    {
        for (TADConnection* c : {&connection, &other}) {
            c->SetDriverName("SQLite");
            c->Params << "Database=" + dir.filePath("satir.db");
        }
        Fill(connection, "SATIR");
    }
};

TEST_F(DbFetchSQLite, RowsComeAsTheCursorMoves) { CheckRowsComeAsTheCursorMoves(connection, "SATIR"); }
TEST_F(DbFetchSQLite, Unidirectional) { CheckUnidirectional(connection, "SATIR"); }
TEST_F(DbFetchSQLite, CursorsAcrossStatementsAndTransactions)
{
    CheckCursorsAcrossStatementsAndTransactions(connection, other, "SATIR");
}

}  // namespace
