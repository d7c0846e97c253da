// SQL execution for SQL Server. No SQL Server runs here: the "MSSQL" connection is served by the
// SQLite ODBC driver, and the T-SQL the runners send is read back from the query dump as text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "components/KvAdQuery.h"
#include "general/KvGenelU.h"
#include "platform/core/StringList.h"
#include "platform/db/Query.h"
#include "tests/general/ListShapes.h"
#include "tests/support/ProgramFolder.h"

namespace {

struct SqlExecSqlServer : ::testing::Test {
    testsupport::TemporaryProgramFolder programFolder;
    QTemporaryDir dumpFolder;
    TADConnection connection;
    TKvGenelCmp cmp;

    void SetUp() override
    {
        SetKvSqlDumpFolder(dumpFolder.path());
        QFile(Dump("sqldebug.txt")).open(QIODevice::WriteOnly);
        connection.SetDriverName("MSSQL");
        connection.Params << "ODBCDriver=SQLite3"
                          << "Database=" + dumpFolder.filePath("ms.db");
        connection.Open();
        connection.ExecSQL("CREATE TABLE STOK (ID INTEGER PRIMARY KEY, ADET INTEGER)");
        connection.ExecSQL("INSERT INTO STOK (ID, ADET) VALUES (1, 5)");
        cmp.SetDatabaseType(TDatabaseType::dbtSQLServer);
    }
    void TearDown() override
    {
        connection.Close();
        SetKvSqlDumpFolder(QString());
    }

    QString Dump(const QString& name) const { return QDir(dumpFolder.path()).filePath(name); }
    // The text of a dump file without its byte-order mark.
    QString Read(const QString& name) const
    {
        QFile f(Dump(name));
        f.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(f.readAll());
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
};

}  // namespace

TEST_F(SqlExecSqlServer, StatementsAsSentAndCommitsThatEndTheTransaction)
{
    // A statement that ran is committed with Commit: on SQL Server the transaction ends.
    cmp.SQLCalistir1(&connection, "UPDATE STOK SET ADET=6 WHERE ID=1", 0);
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(cmp.SQLDegerAl(&connection, "SELECT ADET FROM STOK WHERE ID=1").toInt(), 6);

    // The generator procedure with "@" parameters and the name as a literal; the draw fails here and
    // gives no key.
    EXPECT_THROW(cmp.NewKodu(&connection, "GEN_STOK", 1), EDatabaseError);
    EXPECT_EQ(Read("sqlquery.txt"),
              "DECLARE @GEN_VALUE2 BIGINT EXECUTE SP_GEN_ID @GEN_NAME='GEN_STOK',@INCREMENT=1,"
              "@GEN_VALUE=@GEN_VALUE2 OUTPUT SELECT @GEN_VALUE2\r\n");
    EXPECT_THROW(cmp.KayitKilitle("STOK", "ADET", "ID", 1, &connection), EDatabaseError);
    EXPECT_EQ(Read("sqlquery.txt"), "SELECT ADET FROM STOK WITH (UPDLOCK, ROWLOCK) WHERE ID=1\r\n");
    cmp.EmptyTempTable(&connection, "PTMP_RAPOR", 42);
    EXPECT_EQ(Read("sqlquery.txt"), "DROP TABLE ##RAPOR_42\r\n");
    EXPECT_FALSE(cmp.SQLHatasi().isEmpty());  // no such table: swallowed, but said
    EXPECT_TRUE(connection.InTransaction());  // and nothing committed for it

    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("UPDATE STOK SET ADET=:ADET WHERE ID=1");
    cmp.ParamByName(&q, "ADET")->SetAsInteger(9);
    cmp.ExecProc(&q);
    EXPECT_FALSE(connection.InTransaction());
}

TEST_F(SqlExecSqlServer, ScriptDumpBeginsWithNoCountAndUsesTemporaryTables)
{
    platform::TStringList script(QStringList{"CREATE TABLE PTMP_X (A INTEGER)", "DELETE FROM PTMP_X"});
    EXPECT_THROW(cmp.SQLCalistirScr(&connection, {&script}, true), EDatabaseError);  // SQLite knows no SET NOCOUNT
    EXPECT_EQ(Read("sqlquery2.txt"), "SET NOCOUNT ON;\r\nCREATE TABLE ##X (A INTEGER);\r\nDELETE FROM ##X;\r\n");
    EXPECT_EQ(script.Count(), 2);
    EXPECT_FALSE(cmp.ScriptHatasi().isEmpty());
}

// The same shapes on SQLite itself, whose own row limit is LIMIT.
TEST(SqlExecSQLite, EveryListShapeIsCountedAndSummedAsTheListShows)
{
    QTemporaryDir folder;
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=" + folder.filePath("shapes.db");
    connection.Open();
    TKvGenelCmp cmp;
    listshapes::Fill(connection, "SHP");
    listshapes::Check(
        cmp, connection, "SHP",
        [&](const QString& sql, int column) { return listshapes::OpenedTruth(connection, sql, column); },
        listshapes::kSQLite);
    connection.Close();
}

TEST_F(SqlExecSqlServer, EveryListShapeIsCountedAndSummedAsTheListShows)
{
    listshapes::Fill(connection, "SHP");
    listshapes::Check(
        cmp, connection, "SHP",
        [&](const QString& sql, int column) { return listshapes::OpenedTruth(connection, sql, column); },
        listshapes::kSqlServer);

    // Row limits SQLite cannot run: the T-SQL sent names every column of the derived table and keeps the
    // order that chooses the rows.
    TKvAdQuery list;
    list.SetConnection(&connection);
    list.SQL.SetText("SELECT FIRST 2 GRP, SUM(N) FROM SHP\nGROUP BY GRP\nORDER BY 2 DESC");
    EXPECT_EQ(cmp.KayitSayisiAl1(&list, "SHP", "*"), -1);
    EXPECT_EQ(Read("sqlquery.txt"),
              "SELECT COUNT(*) FROM \r\n( \r\nSELECT TOP 2 GRP, SUM(N) AS N FROM SHP\r\n"
              "GROUP BY GRP\r\nORDER BY 2 DESC\r\n) MTH\r\n");
    TKvAdQuery sum;
    sum.SetConnection(&connection);
    list.SQL.SetText("WITH X AS (SELECT GRP, N FROM SHP)\nSELECT FIRST 3 SKIP 1 GRP, N * 2 FROM X\nORDER BY N DESC");
    EXPECT_THROW(cmp.SQLSUM(&sum, &list, "SELECT SUM(C2) FROM SHP", ""), EDatabaseError);
    EXPECT_EQ(Read("sqlquery.txt"),
              "WITH X AS (SELECT GRP, N FROM SHP)\r\nSELECT SUM(C2) FROM (\r\n"
              "SELECT GRP, N * 2 AS C2 FROM X\r\nORDER BY N DESC OFFSET 1 ROWS FETCH NEXT 3 "
              "ROWS ONLY\r\n) MTH\r\n");
}
