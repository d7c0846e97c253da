// SQL execution on the Firebird server: runners, scripts, commits and rollbacks, generators under two
// connections, row locks, counts and sums. A second connection plays another user, who sees only
// what was committed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "general/KvGenelU.h"
#include "platform/core/StringList.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/IBSQL.h"
#include "platform/db/Query.h"
#include "platform/ui/ScreenCursors.h"
#include "tests/general/ListShapes.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/ProgramFolder.h"

using platform::TStringList;

namespace {

// The database's generator procedure that the Firebird translation of GEN_ID calls.
void CreateGeneratorProcedure(TADConnection& connection)
{
    // The procedure builds a GEN_ID call from the generator name and increment. It runs that call
    // with EXECUTE STATEMENT and returns the one value it yields as a single row.
    connection.ExecSQL(QStringLiteral(
        "CREATE OR ALTER PROCEDURE SP_GEN_ID (GEN_NAME VARCHAR(63), INCREMENT BIGINT) RETURNS (GEN_VALUE BIGINT) AS "
        "BEGIN EXECUTE STATEMENT 'SELECT GEN_ID(' || GEN_NAME || ', ' || INCREMENT || ') FROM RDB$DATABASE' "
        "INTO :GEN_VALUE; SUSPEND; END"));
}

// The fixture's connection is the program's.
struct SqlExecFirebird : testsupport::FirebirdTableTest<> {
    // Every test here runs inside a temporary program folder, where IniDizini and TempDizini files
    // go.
    testsupport::TemporaryProgramFolder programFolder;
    TADConnection other;  // another user's
    TKvGenelCmp cmp;

    void SetUp() override
    {
        // The table has three rows: IDs 1, 2 and 3, AD "bir", "iki" and NULL, N 10, 20 and 30, and
        // USERID 7, 7 and 8. Sums and counts below are worked from these rows.
        CreateTable("T_SQL_",
                    "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), DESCRIPTION VARCHAR(40), "
                    "SIFRE VARCHAR(20), N INTEGER, USERID INTEGER");
        // The second connection opens after the table exists, so it can count the table's rows.
        testsupport::OpenTestFirebird(other);
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD, N, USERID) VALUES (1, 'bir', 10, 7)").arg(table));
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD, N, USERID) VALUES (2, 'iki', 20, 7)").arg(table));
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD, N, USERID) VALUES (3, NULL, 30, 8)").arg(table));
    }

    void TearDown() override
    {
        other.Close();
        FirebirdTableTest::TearDown();
    }

    // Replaces %1 with the fixture's unique table name.
    QString Sql(const char* text) const { return QString::fromUtf8(text).arg(table); }

    // Rows the other user sees (committed ones only), and those the program sees in its own
    // transaction (nothing is committed for reading them).
    qint64 Seen(const QString& where) { return testsupport::CountRows(other, table, where); }
    // Counts rows through the program's own connection, which sees its own uncommitted changes.
    qint64 Mine(const QString& where) { return testsupport::CountRows(connection, table, where); }
};

}  // namespace

TEST_F(SqlExecFirebird, RunnersGiveTheFirstValueOrTheDefault)
{
    // The leading space does not stop the statement from running.
    EXPECT_EQ(cmp.SQLCalistir1(&connection, Sql(" SELECT AD FROM %1 WHERE ID=2"), "yok").toString(), "iki");
    EXPECT_EQ(cmp.SQLCalistir1(&connection, Sql("SELECT AD FROM %1 WHERE ID=99"), "yok").toString(), "yok");
    // A NULL first value gives the default, just as no row does.
    EXPECT_EQ(cmp.SQLCalistir1(&connection, Sql("SELECT AD FROM %1 WHERE ID=3"), "yok").toString(), "yok");
    EXPECT_TRUE(cmp.SQLHatasi().isEmpty());
    // An update runs and is committed: the other user sees it.
    cmp.SQLCalistir1(&connection, Sql("  UPDATE %1 SET N=11 WHERE ID=1"), 0);
    EXPECT_EQ(Seen("ID=1 AND N=11"), 1);

    TIBSQL statement;
    statement.SetDatabase(&connection);
    // The IB runner gives N of row 2 and leaves the statement closed afterwards.
    EXPECT_EQ(cmp.SQLCalistirIB1(&statement, Sql("SELECT N FROM %1 WHERE ID=2"), -1, true, false).toInt(), 20);
    EXPECT_FALSE(statement.Open());
    // MAX(N) over 10, 20 and 30 is 30.
    EXPECT_EQ(cmp.SQLCalistirIB3(connection.Transaction(), Sql("SELECT MAX(N) FROM %1"), -1, false).toInt(), 30);
    // N>=20 matches rows 2 and 3. The where text is given without "where" here, but
    // KayitSayisiAlIB2 below takes it with "where".
    EXPECT_EQ(cmp.KayitSayisiAl2(&connection, table, "*", "N>=20", -1), 2);
    EXPECT_EQ(cmp.KayitSayisiAl2(&connection, table, "*", "", -1), 3);
    EXPECT_EQ(cmp.KayitSayisiAlIB2(&statement, table, "*", "where AD IS NULL", -1), 1);
}

TEST_F(SqlExecFirebird, FailingStatementCommitsNothingAndSaysWhy)
{
    cmp.SQLCalistir1(&connection, Sql("SELECT 1 FROM %1"), 0);  // the program's transaction runs
    ASSERT_TRUE(connection.InTransaction());
    // This insert stays in the program's open transaction, so the other user cannot see it yet.
    connection.ExecSQL(Sql("INSERT INTO %1 (ID, AD) VALUES (10, 'bekleyen')"));

    EXPECT_EQ(cmp.SQLCalistir1(&connection, Sql("SELECT NO_SUCH_COLUMN FROM %1"), "varsayılan").toString(),
              "varsayılan");
    // SQLHatasi carries the server's message, which names the bad column.
    EXPECT_TRUE(cmp.SQLHatasi().contains("NO_SUCH_COLUMN")) << qPrintable(cmp.SQLHatasi());
    EXPECT_EQ(Seen("ID=10"), 0);
    // SQLDegerAl raises the error instead of giving a default.
    EXPECT_THROW(cmp.SQLDegerAl(&connection, Sql("UPDATE %1 SET NO_SUCH_COLUMN=1")), EDatabaseError);
    TIBSQL statement;
    statement.SetDatabase(&connection);
    EXPECT_EQ(cmp.SQLCalistirIB1(&statement, Sql("SELECT NOPE FROM %1"), -5, true, true).toInt(), -5);
    // A failed count gives the default passed in, -1.
    EXPECT_EQ(cmp.KayitSayisiAl2(&connection, table, "NOPE", "", -1), -1);
    EXPECT_EQ(Seen("ID=10"), 0);
    // After three failures the pending insert is still in the transaction: not committed, and not
    // rolled back.
    EXPECT_EQ(Mine("ID=10"), 1);
    cmp.SQLCalistir1(&connection, "SELECT 1 FROM RDB$DATABASE", 0);  // one that runs commits as before
    EXPECT_EQ(Seen("ID=10"), 1);
}

TEST_F(SqlExecFirebird, AtLeastOneRowFetchesOnlyOneRow)
{
    const QString big = testsupport::UniqueTestTableName("T_BIG_");
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(big));
    // 100000 rows, so fetching them all would show clearly in RecordCount.
    connection.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                                      "INSERT INTO %1 (ID) VALUES (:I); I = I + 1; END END")
                           .arg(big));
    {
        TKvAdQuery q;
        q.SetConnection(&connection);
        EXPECT_TRUE(cmp.SQLCalistir2(&q, QStringLiteral("SELECT ID FROM %1").arg(big)));
        // The runner is true when there is at least one row. It fetches exactly one.
        EXPECT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FetchOptions.RowsetSize, 50);  // the caller's setting for what follows
        q.Next();
        // The next fetch uses the rowset size of 50, so 1 + 50 rows are now fetched.
        EXPECT_EQ(q.RecordCount(), 51);
        EXPECT_FALSE(cmp.SQLCalistir2(&q, QStringLiteral("SELECT ID FROM %1 WHERE ID < 0").arg(big)));
        q.Close();

        TIBQuery ib;
        ib.SetDatabase(&connection);
        EXPECT_TRUE(cmp.SQLCalistirIB2(&ib, QStringLiteral("SELECT ID FROM %1").arg(big)));
        EXPECT_EQ(ib.RecordCount(), 1);
        ib.Close();
    }
    testsupport::DropTestTable(connection, big);
}

TEST_F(SqlExecFirebird, ScriptRunsCommitsAndEmptiesItsLists)
{
    // The lists run in order. The update raises N of row 1 from 10 to 11, and ID 3 is deleted
    // afterwards.
    TStringList first(QStringList{Sql("INSERT INTO %1 (ID, AD) VALUES (20, 'a')"), Sql("UPDATE %1 SET N=N+1")});
    TStringList second(QStringList{Sql("DELETE FROM %1 WHERE ID=3"), Sql("INSERT INTO %1 (ID) VALUES (21)")});
    EXPECT_TRUE(cmp.SQLCalistirScr(&connection, {&first, &second}, true));
    // A script that ran and committed empties every list it was given.
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(Seen("ID IN (20, 21)"), 2);
    EXPECT_EQ(Seen("ID=3"), 0);
    EXPECT_EQ(Seen("ID=1 AND N=11"), 1);
    // The wait cursor is reset once the script ends.
    EXPECT_EQ(platform::CurrentScreenCursor(), 0);

    TADConnection closed;
    testsupport::SetTestFirebird(closed);
    TStringList list(QStringList{"DELETE FROM X"});
    // A connection that is not connected gives false and leaves the list as it was. So does an
    // empty set of lists.
    EXPECT_FALSE(cmp.SQLCalistirScr(&closed, {&list}, true));
    EXPECT_FALSE(cmp.SQLCalistirScr(&connection, {}, true));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(SqlExecFirebird, FailingScriptStopsAndKeepsItsLists)
{
    // The second insert repeats the key of row 1, so the script fails there.
    TStringList script(QStringList{Sql("INSERT INTO %1 (ID) VALUES (20)"), Sql("INSERT INTO %1 (ID) VALUES (1)"),
                                   Sql("INSERT INTO %1 (ID) VALUES (21)")});
    try {
        cmp.SQLCalistirScr(&connection, {&script}, true);
        FAIL() << "the duplicate key should stop the script";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("PRIMARY or UNIQUE KEY", Qt::CaseInsensitive)) << qPrintable(e.Message());
        // ScriptHatasi keeps the same text as the exception.
        EXPECT_EQ(cmp.ScriptHatasi(), e.Message());
    }
    EXPECT_EQ(script.Count(), 3);  // the caller can correct and run it again
    EXPECT_EQ(platform::CurrentScreenCursor(), 0);
    // The first command ran, the one after the failure did not, nothing was committed; rolling back
    // is the caller's business.
    EXPECT_EQ(Mine("ID=20"), 1);
    EXPECT_EQ(Mine("ID=21"), 0);
    EXPECT_EQ(Seen("ID=20"), 0);
    cmp.TrsRollBack(&connection);
    EXPECT_EQ(Mine("ID=20"), 0);
}

TEST_F(SqlExecFirebird, ScriptDumpShowsTheLinesButNoPassword)
{
    QTemporaryDir dumpFolder;
    SetKvSqlDumpFolder(dumpFolder.path());
    struct Reset {
        ~Reset() { SetKvSqlDumpFolder(QString()); }
    } reset;
    const QDir dir(dumpFolder.path());
    // The dump into sqlquery2.txt is checked only once this empty sqldebug.txt has been created in
    // the dump folder.
    QFile(dir.filePath("sqldebug.txt")).open(QIODevice::WriteOnly);

    TStringList script(
        QStringList{Sql("UPDATE %1 SET SIFRE='gizli1' WHERE ID=1"), Sql("UPDATE %1 SET N=5 WHERE ID=2")});
    ASSERT_TRUE(cmp.SQLCalistirScr(&connection, {&script}, false));
    QFile dump(dir.filePath("sqlquery2.txt"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    // The password literal is masked as six asterisks. Each statement ends with ";" and CRLF.
    EXPECT_EQ(dump.readAll(),
              Sql("UPDATE %1 SET SIFRE='******' WHERE ID=1;\r\nUPDATE %1 SET N=5 WHERE ID=2;\r\n").toUtf8());
    dump.close();
    // The real value still reached the table. Only the dump hides it.
    EXPECT_EQ(Mine("SIFRE='gizli1'"), 1);

    // A folder that takes no such file: the dump goes to the user's temporary folder.
    QFile::remove(dir.filePath("sqlquery2.txt"));
    ASSERT_TRUE(dir.mkdir("sqlquery2.txt"));
    script.AddStrings(QStringList{Sql("UPDATE %1 SET N=6 WHERE ID=2")});
    ASSERT_TRUE(cmp.SQLCalistirScr(&connection, {&script}, false));
    QFile moved(cmp.TempDizini() + "sqlquery2.txt");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    // The dump holds only the new line, because the earlier run emptied the list.
    EXPECT_EQ(moved.readAll(), Sql("UPDATE %1 SET N=6 WHERE ID=2;\r\n").toUtf8());
    moved.close();

    // No folder takes it: the script runs all the same.
    QFile::remove(cmp.TempDizini() + "sqlquery2.txt");
    ASSERT_TRUE(QDir(cmp.TempDizini()).mkdir("sqlquery2.txt"));
    script.AddStrings(QStringList{Sql("UPDATE %1 SET N=7 WHERE ID=2")});
    // The run with the last argument true is checked through the other user's connection, which
    // sees only committed rows.
    EXPECT_TRUE(cmp.SQLCalistirScr(&connection, {&script}, true));
    EXPECT_EQ(Seen("ID=2 AND N=7"), 1);
}

TEST_F(SqlExecFirebird, CachedChangesAndScriptsCommitTogetherOrNotAtAll)
{
    TKvAdQuery list;
    list.setObjectName("ListeQ");
    list.SetConnection(&connection);
    list.SetCachedUpdates(true);
    list.SQL.SetText(Sql("SELECT ID, AD, N FROM %1 ORDER BY ID"));
    list.Open();
    // Row 1 is edited and a duplicate of ID 1 is appended. Both stay cached until TrsCommitA.
    list.Edit();
    list.FieldByName("AD")->SetAsString("BİR");
    list.Post();
    list.Append();
    list.FieldByName("ID")->SetAsInteger(1);  // a key that exists: the insert fails
    list.Post();
    TStringList script(QStringList{Sql("INSERT INTO %1 (ID) VALUES (30)")});

    EXPECT_THROW(cmp.TrsCommitA(&connection, {&list}, {&script}, true, true), EDatabaseError);
    EXPECT_EQ(platform::CurrentScreenCursor(), 0);
    EXPECT_TRUE(list.UpdatesPending());
    // The failing appended record is back in edit mode.
    EXPECT_EQ(list.State(), dsEdit);  // the user can correct the record
    EXPECT_EQ(script.Count(), 1);
    // Even the edit of row 1, which would have succeeded, is gone from the server.
    EXPECT_EQ(Mine("AD='BİR' OR ID=30"), 0);  // rolled back on the server
    QFile log(cmp.IniDizini() + "Error.Log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(entry.contains(" -  SQL Code : INSERT INTO")) << qPrintable(entry);
    // The error log in IniDizini records the failing SQL and the query's object name.
    EXPECT_TRUE(entry.contains("  - Component Name :ListeQ")) << qPrintable(entry);

    // Corrected, the whole unit goes through and the change log is cleared.
    list.FieldByName("ID")->SetAsInteger(4);
    list.Post();
    cmp.TrsCommitA(&connection, {&list}, {&script}, true, true);
    EXPECT_FALSE(list.UpdatesPending());
    EXPECT_TRUE(script.IsEmpty());
    // The 3 rows are row 1 with AD 'BİR', the new row 4 and the script's row 30.
    EXPECT_EQ(Seen("AD='BİR' OR ID IN (4, 30)"), 3);

    list.Edit();
    list.FieldByName("N")->SetAsInteger(99);
    list.Post();
    // TrsRollbackA drops the cached edit and brings N back to its old value.
    cmp.TrsRollbackA({&list});
    EXPECT_FALSE(list.UpdatesPending());
    EXPECT_NE(list.FieldByName("N")->AsInteger(), 99);
    list.Close();
}

TEST_F(SqlExecFirebird, SecondConnectionFailingRollsBackBoth)
{
    TKvAdQuery list;
    list.SetConnection(&connection);
    list.SetCachedUpdates(true);
    list.SQL.SetText(Sql("SELECT ID, AD FROM %1 ORDER BY ID"));
    list.Open();
    list.Edit();
    list.FieldByName("AD")->SetAsString("değişti");
    list.Post();
    TStringList mine(QStringList{Sql("INSERT INTO %1 (ID) VALUES (40)")});
    // Inserting ID 2 on the other connection fails, because ID 2 exists.
    TStringList theirs(QStringList{Sql("INSERT INTO %1 (ID) VALUES (41)"), Sql("INSERT INTO %1 (ID) VALUES (2)")});

    EXPECT_THROW(cmp.TrsCommitB(&connection, {&list}, {&mine}, &other, &theirs), EDatabaseError);
    EXPECT_EQ(platform::CurrentScreenCursor(), 0);
    EXPECT_TRUE(list.UpdatesPending());
    EXPECT_EQ(Mine("AD='değişti' OR ID IN (40, 41)"), 0);
    // The failure on the second connection also undid the first connection's cached edit and
    // script, on both sides.
    EXPECT_EQ(Seen("AD='değişti' OR ID IN (40, 41)"), 0);
    EXPECT_EQ(mine.Count(), 1);
    // Both lists keep their lines for another try.
    EXPECT_EQ(theirs.Count(), 2);

    // A second connection that is not connected cannot take its list: nothing is committed either.
    TADConnection closed;
    testsupport::SetTestFirebird(closed);
    // Only ID 41 is left, so the second list could now succeed.
    theirs.Delete(1);
    EXPECT_THROW(cmp.TrsCommitB(&connection, {&list}, {&mine}, &closed, &theirs), EDatabaseError);
    EXPECT_EQ(Seen("AD='değişti' OR ID IN (40, 41)"), 0);

    cmp.TrsCommitB(&connection, {&list}, {&mine}, &other, &theirs);
    EXPECT_FALSE(list.UpdatesPending());
    // The 3 rows are the edited row 1 and IDs 40 and 41. Each connection committed its part.
    EXPECT_EQ(Seen("AD='değişti' OR ID IN (40, 41)"), 3);
    list.Close();
}

TEST_F(SqlExecFirebird, GeneratorsDrawUniqueKeysOnTwoConnections)
{
    CreateGeneratorProcedure(connection);
    const QString generator = testsupport::UniqueTestTableName("G_");
    connection.ExecSQL(QStringLiteral("CREATE SEQUENCE %1").arg(generator));
    TKvGenelCmp second;
    TIBDatabase ibDatabase;
    testsupport::OpenTestFirebird(ibDatabase);
    std::set<qint64> keys;
    // The three callers draw in turn, through two connections and an IB database, from one
    // sequence.
    for (int i = 0; i < 100; ++i) {
        keys.insert(cmp.NewKodu(&connection, generator, 1));
        keys.insert(second.NewKodu(&other, generator, 1));
        keys.insert(cmp.NewKoduFBIB(&ibDatabase, ibDatabase.DefaultTransaction(), 1, generator));
    }
    // There are no duplicates across the 300 draws, and the largest is 300.
    EXPECT_EQ(keys.size(), 300u);
    EXPECT_EQ(*keys.rbegin(), 300);
    EXPECT_FALSE(ibDatabase.InTransaction());  // the draw ended the transaction it started
    // An increment of 10 moves the sequence from 300 to 310.
    EXPECT_EQ(cmp.NewKoduFB(&connection, 10, generator), 310);

    // A failed draw gives no key at all, and a field with a value draws none.
    EXPECT_THROW(cmp.NewKodu(&connection, generator + ", 1) FROM RDB$DATABASE --", 1), platform::EConvertError);
    EXPECT_THROW(cmp.NewKodu(&connection, "G_NO_SUCH_GENERATOR", 1), EDatabaseError);
    EXPECT_THROW(cmp.NewKoduFBIB(&ibDatabase, ibDatabase.DefaultTransaction(), 1, "G_NO_SUCH_GENERATOR"),
                 EDatabaseError);
    TKvAdQuery list;
    list.SetConnection(&connection);
    list.SQL.SetText(Sql("SELECT ID, N FROM %1"));
    list.Open();
    list.Append();
    EXPECT_THROW(cmp.NewKoduField(&connection, list.FieldByName("ID"), "G_NO_SUCH_GENERATOR"), EDatabaseError);
    // A failed draw leaves the field null.
    EXPECT_TRUE(list.FieldByName("ID")->IsNull());
    cmp.NewKoduField(&connection, list.FieldByName("ID"), generator);
    EXPECT_EQ(list.FieldByName("ID")->AsLargeInt(), 311);
    list.FieldByName("N")->SetAsInteger(5);
    // N already holds 5, so no value is drawn and 5 stays.
    cmp.NewKoduField(&connection, list.FieldByName("N"), generator);
    EXPECT_EQ(list.FieldByName("N")->AsInteger(), 5);
    // The next draw is 312, which shows that the N call used no value.
    EXPECT_EQ(cmp.NewKodu(&connection, generator, 1), 312);
    list.Cancel();
    list.Close();
    ibDatabase.Close();
    connection.ExecSQL(QStringLiteral("DROP SEQUENCE %1").arg(generator));
}

TEST_F(SqlExecFirebird, RecordLockHoldsASecondWriterUntilCommit)
{
    // True for an existing row. The lock is held by the program's transaction until it commits.
    ASSERT_TRUE(cmp.KayitKilitle(table, "AD", "ID", 1, &connection));
    EXPECT_FALSE(cmp.KayitKilitle(table, "AD", "ID", 99, &connection));
    // A table name with extra SQL is rejected before reaching the server.
    EXPECT_THROW(cmp.KayitKilitle(table + " --", "AD", "ID", 1, &connection), platform::EConvertError);

    std::atomic<bool> ready{false}, committed{false}, finishedAfterCommit{false};
    std::thread writer([&] {
        TADConnection mine;
        testsupport::OpenTestFirebird(mine);
        ready = true;
        try {
            // The update waits on the row locked by the program's connection.
            mine.ExecSQL(QStringLiteral("UPDATE %1 SET AD='başka' WHERE ID=1").arg(table));
        } catch (const EDatabaseError&) {
            // an update conflict once the lock holder committed is an answer too
        }
        finishedAfterCommit = committed.load();
        mine.Close();
    });
    while (!ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The pause gives the writer time to reach its update and block before the commit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The flag is set before committing, so a writer released by the commit always reads true.
    committed = true;
    cmp.TrsCommit(&connection);
    writer.join();
    // False would mean the writer finished while the lock was still held.
    EXPECT_TRUE(finishedAfterCommit);
}

TEST_F(SqlExecFirebird, EnDeCryptGivesTheFunctionsResultOrAnError)
{
    // The function reverses its text and appends N, so each expected result is easy to compute.
    connection.ExecSQL(
        QStringLiteral("CREATE OR ALTER FUNCTION ENDECRYPT (S VARCHAR(200), N INTEGER) "
                       "RETURNS VARCHAR(200) AS BEGIN RETURN REVERSE(S) || N; END"));
    // Texts that look like the translation's markers are data too.
    for (const QString text : {"O'Brien", "a#002b", "x#003y#003z", "p!001!q"}) {
        QString reversed(text);
        std::reverse(reversed.begin(), reversed.end());
        // A quote and these '#' and '!' sequences come back exactly as reversed.
        EXPECT_EQ(cmp.EnDeCryptDB(&connection, text, 3), reversed + "3") << text.toStdString();
    }
    connection.ExecSQL(QStringLiteral("DROP FUNCTION ENDECRYPT"));
    // Once the function is dropped, the error is raised, not swallowed.
    EXPECT_THROW(cmp.EnDeCryptDB(&connection, "O'Brien", 3), EDatabaseError);
}

TEST_F(SqlExecFirebird, CountsSumsAndWorkTables)
{
    TKvAdQuery list;
    list.SetConnection(&connection);
    list.SQL.SetText(Sql("SELECT ID, AD, DESCRIPTION FROM %1\nWHERE ID>=:MINID\nORDER BY ID DESC"));
    list.ParamByName("MINID")->SetAsInteger(2);
    // The count uses the query's own SQL and parameters: ID>=2 matches 2 rows, and ORDER BY does
    // not matter.
    EXPECT_EQ(cmp.KayitSayisiAl1(&list, table, "*"), 2);
    list.SQL.SetText(Sql("SELECT FIRST 1 ID FROM %1\nORDER BY ID"));
    // FIRST 1 limits the count to 1.
    EXPECT_EQ(cmp.KayitSayisiAl1(&list, table, "*"), 1);
    list.SQL.SetText(Sql("SELECT NOPE FROM %1"));
    EXPECT_EQ(cmp.KayitSayisiAl1(&list, table, "NOPE"), -1);
    EXPECT_FALSE(cmp.SQLHatasi().isEmpty());

    TIBDataSet ibList;
    ibList.SetDatabase(&connection);
    ibList.SelectSQL.SetText(Sql("SELECT ID FROM %1\nWHERE N>:N\nORDER BY ID"));
    ibList.ParamByName("N")->SetAsInteger(15);
    // N>15 matches rows 2 and 3.
    EXPECT_EQ(cmp.KayitSayisiAlIB1(&ibList, table, "*"), 2);

    TKvAdQuery source, sum;
    source.SetConnection(&connection);
    sum.SetConnection(&connection);
    source.SQL.SetText(Sql("SELECT ID, N FROM %1\nWHERE N>:N\nORDER BY ID DESC"));
    source.ParamByName("N")->SetAsInteger(10);
    cmp.SQLSUM(&sum, &source, Sql("SELECT SUM(N) FROM %1"), "");
    // N>10 takes rows 2 and 3, and 20 + 30 is 50.
    EXPECT_EQ(sum.Fields(0)->AsInteger(), 50);
    sum.Close();

    cmp.EmptyTempTable(&connection, table, 0);
    // A user ID of 0 deletes nothing.
    EXPECT_EQ(Mine("1=1"), 3);
    cmp.EmptyTempTable(&connection, table, 7);
    // Only rows with USERID 7 are deleted, leaving row 3.
    EXPECT_EQ(Seen("USERID=7"), 0);
    EXPECT_EQ(Seen("USERID=8"), 1);

    std::unique_ptr<TKvAdQuery> created(cmp.QueryCreate(&connection, Sql("SELECT ID FROM %1"), true));
    // The created query belongs to the application object and is open when the last argument is
    // true.
    EXPECT_EQ(created->parent(), QCoreApplication::instance());
    EXPECT_TRUE(created->Active());
    created.reset();
    // With a null connection, empty SQL and false, the query is created but not opened.
    std::unique_ptr<TKvIBQuery> createdIB(cmp.QueryCreateIB(nullptr, "", false));
    EXPECT_FALSE(createdIB->Active());
    // A query that fails to open raises instead of giving back a query.
    EXPECT_THROW(cmp.QueryCreate(&connection, "SELECT NOPE FROM RDB$DATABASE", false), EDatabaseError);
}

TEST_F(SqlExecFirebird, ExecProcParamsAndTheDevelopersCopy)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(Sql("UPDATE %1 SET N=:N, SIFRE=:SIFRE WHERE ID=:ID"));
    cmp.ParamByName(&q, "N")->SetAsInteger(77);
    cmp.ParamByName(&q, "SIFRE")->SetAsString("gizli");
    cmp.ParamByName(&q, "ID")->SetAsInteger(1);
    // A name the SQL does not declare raises.
    EXPECT_THROW(cmp.ParamByName(&q, "YOK"), EDatabaseError);
    // Makes sure the program's transaction is running before ExecProc.
    cmp.SQLCalistir1(&connection, "SELECT 1 FROM RDB$DATABASE", 0);
    cmp.ExecProc(&q);
    EXPECT_EQ(Seen("N=77"), 0);  // on Firebird the caller commits
    cmp.TrsCommit(&connection);
    EXPECT_EQ(Seen("N=77"), 1);

    cmp.DsSaveSQL(&q);
    QFile copy(cmp.TempDizini() + "deneme.txt");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy shows the parameter values in place of the names. SIFRE's value is masked without
    // quotes.
    EXPECT_EQ(QString::fromUtf8(copy.readAll()), Sql("UPDATE %1 SET N=77, SIFRE=****** WHERE ID=1\r\n"));
}

TEST_F(SqlExecFirebird, EveryListShapeIsCountedAndSummedAsIsqlShowsIt)
{
    const QString shapes = testsupport::UniqueTestTableName("T_SHP_");
    listshapes::Fill(connection, shapes);
    connection.Commit();  // isql reads what is committed
    const auto drop = qScopeGuard([&] { testsupport::DropTestTable(connection, shapes); });
    // Counts and sums for every shape must match what isql prints for the same SQL.
    listshapes::Check(
        cmp, connection, shapes,
        [](const QString& sql, int column) {
            return listshapes::IsqlTruth(testsupport::FirebirdDatabase(), sql, column, testsupport::FirebirdUser(),
                                         testsupport::FirebirdPassword());
        },
        listshapes::kFirebird);
}

TEST(SqlExecFirebirdDialectOne, EveryListShapeIsCountedAndSummedAsIsqlShowsIt)
{
    // Beside the test database, where the server may write; made and dropped by isql.
    const QString base = testsupport::FirebirdDatabase();
    // The file goes in the test database's folder, under a lower-case unique name.
    const QString database =
        base.left(base.lastIndexOf('/') + 1) + testsupport::UniqueTestTableName("d1_").toLower() + ".fdb";
    const QString login =
        QStringLiteral("USER '%1' PASSWORD '%2'").arg(testsupport::FirebirdUser(), testsupport::FirebirdPassword());
    const auto isql = [](const QString& script) {
        QProcess p;
        // -q runs quietly and -bail stops at the first error. Success needs exit code 0 and
        // nothing on standard error.
        p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail")});
        p.write(script.toUtf8());
        p.closeWriteChannel();
        return p.waitForFinished(60'000) && p.exitCode() == 0 && p.readAllStandardError().trimmed().isEmpty();
    };
    ASSERT_TRUE(isql(QStringLiteral("SET SQL DIALECT 1;\nCREATE DATABASE '%1' %2;\n").arg(database, login)));
    const auto drop = qScopeGuard(
        [&] { EXPECT_TRUE(isql(QStringLiteral("CONNECT '%1' %2;\nDROP DATABASE;\n").arg(database, login))); });
    ASSERT_TRUE(isql(QStringLiteral("CONNECT '%1' %2;\n").arg(database, login) +
                     listshapes::FillStatements("T").join(";\n") + ";\nCOMMIT;\n"));

    TADConnection connection;
    testsupport::SetTestFirebird(connection);
    // The test settings are kept, but the Database line points at the dialect 1 file.
    connection.Params.replaceInStrings(QRegularExpression("^Database=.*$"), "Database=" + database);
    connection.Open();
    TKvGenelCmp cmp;
    listshapes::Check(
        cmp, connection, "T",
        [&](const QString& sql, int column) {
            return listshapes::IsqlTruth(database, sql, column, testsupport::FirebirdUser(),
                                         testsupport::FirebirdPassword());
        },
        listshapes::kFirebird);
    // Anything the checks left open is rolled back before closing.
    if (connection.InTransaction())
        connection.Rollback();
    connection.Close();
}

TEST_F(SqlExecFirebird, ExecuteBlocksUseTheirOwnVariables)
{
    // X is the block's own variable. :X must not be taken as a parameter of the statement.
    cmp.SQLCalistir1(&connection,
                     Sql("EXECUTE BLOCK AS DECLARE VARIABLE X INTEGER; BEGIN X = 41; UPDATE %1 SET N = :X + 1 "
                         "WHERE ID = 1; END"),
                     -1);
    // Comparing strings shows the error text itself if there is one.
    EXPECT_EQ(cmp.SQLHatasi().toStdString(), "");
    EXPECT_EQ(Mine("ID = 1 AND N = 42"), 1);

    // The header's parameters are the statement's.
    TKvAdQuery block;
    block.SetConnection(&connection);
    // P, declared in the header with = :P, is bound to the statement parameter P. Inside the body,
    // :P reads that value, so N becomes 100.
    block.SQL.SetText(
        Sql("EXECUTE BLOCK (P INTEGER = :P) AS DECLARE VARIABLE X INTEGER; BEGIN X = :P * 2; "
            "UPDATE %1 SET N = :X WHERE ID = 2; END"));
    block.ParamByName("P")->SetAsInteger(50);
    block.ExecSQL();
    EXPECT_EQ(Mine("ID = 2 AND N = 100"), 1);
}
