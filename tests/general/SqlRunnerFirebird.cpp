// SQL execution without the service component: the runner writes its errors to the strings it is
// given, logs through its seam, writes its copies to the folder it is given, and commits as its dialect
// needs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "components/KvAdQuery.h"
#include "general/SqlRunner.h"
#include "platform/core/StringList.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"

using platform::TStringList;

namespace {

// Each test gets a fresh table from the base fixture, named in table and reached through
// connection. The fields below collect what the runner reports, so the tests can read it after
// each call.
struct SqlRunnerFirebird : testsupport::FirebirdTableTest<> {
    // The runner writes its SQL and script errors into these two strings, so they must live as
    // long as any runner made by Runner.
    QString sqlError, scriptError;
    QStringList logged;
    QTemporaryDir temp;

    void SetUp() override
    {
        // Every test below reads row 1, with AD 'bir' and no SIFRE, or collides with it.
        CreateTable("T_RUN_", "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), SIFRE VARCHAR(20)");
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (1, 'bir')").arg(table));
    }

    // The three seams pass text through untranslated, append each log line to logged, and name the
    // copy folder as the temporary path plus a slash. A path of /tmp/x therefore puts files under
    // /tmp/x/.
    kv::SqlRunner Runner(TDatabaseType dialect = TDatabaseType::dbtFirebird)
    {
        return kv::SqlRunner(dialect, sqlError, scriptError,
                             {[](const QString& text) { return text; }, [this](const QString& line) { logged << line; },
                              [this] { return temp.path() + QLatin1Char('/'); }});
    }

    // The table name replaces %1, so "SELECT AD FROM %1" reads from this test's own table.
    QString Sql(const char* text) const { return QString::fromUtf8(text).arg(table); }
};

}  // namespace

TEST_F(SqlRunnerFirebird, ErrorsGoToTheStringsAndTheLogGiven)
{
    kv::SqlRunner runner = Runner();
    // The unknown column makes the statement fail. SQLCalistir1 then hands back the default "yok"
    // and puts a message naming the column into sqlError.
    EXPECT_EQ(runner.SQLCalistir1(&connection, Sql("SELECT YOK FROM %1"), "yok").toString(), "yok");
    EXPECT_TRUE(sqlError.contains("YOK")) << qPrintable(sqlError);
    EXPECT_EQ(runner.SQLCalistir1(&connection, Sql("SELECT AD FROM %1 WHERE ID=1"), "yok").toString(), "bir");
    // A call that succeeds empties sqlError, so an earlier error does not linger.
    EXPECT_TRUE(sqlError.isEmpty());

    // Row 1 already exists, so this insert breaks the primary key. The script call throws, fills
    // scriptError and leaves the list itself at one line.
    TStringList script(QStringList{Sql("INSERT INTO %1 (ID) VALUES (1)")});
    EXPECT_THROW(runner.SQLCalistirScr(&connection, {&script}, true, ";", false), EDatabaseError);
    EXPECT_FALSE(scriptError.isEmpty());
    EXPECT_EQ(script.Count(), 1);

    // A cached change that fails is logged through the seam, with the dataset's name.
    runner.TrsRollBack(&connection);
    TKvAdQuery list;
    list.setObjectName("ListeQ");
    list.SetConnection(&connection);
    // With cached updates the appended row stays in the dataset until TrsCommitA applies it, and
    // only then does the duplicate ID 1 fail.
    list.SetCachedUpdates(true);
    list.SQL.SetText(Sql("SELECT ID, AD FROM %1 ORDER BY ID"));
    list.Open();
    list.Append();
    list.FieldByName("ID")->SetAsInteger(1);
    list.Post();
    // The failing cached change both throws and goes out through the log seam exactly once, tagged
    // with the object name set above.
    EXPECT_THROW(runner.TrsCommitA(&connection, {&list}, {}, false, true), EDatabaseError);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].endsWith("  - Component Name :ListeQ")) << qPrintable(logged[0]);
}

TEST_F(SqlRunnerFirebird, CommitKeepsTheTransactionOnlyWhereTheDialectAllows)
{
    // Firebird keeps its transaction active after a commit, while SQL Server ends it.
    const struct {
        TDatabaseType dialect;
        bool stillActive;
    } cases[] = {{TDatabaseType::dbtFirebird, true}, {TDatabaseType::dbtSQLServer, false}};
    for (const auto& c : cases) {
        kv::SqlRunner runner = Runner(c.dialect);
        // BaglantiHazirla must leave a transaction running, otherwise the commit below shows
        // nothing.
        runner.BaglantiHazirla(&connection);
        ASSERT_TRUE(connection.Transaction()->Active());
        runner.TrsCommit(&connection);
        EXPECT_EQ(connection.Transaction()->Active(), c.stillActive) << int(c.dialect);
    }
}

TEST_F(SqlRunnerFirebird, DevelopersCopyGoesToTheFolderGiven)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(Sql("UPDATE %1 SET SIFRE=:SIFRE WHERE ID=:ID"));
    const kv::SqlRunner runner = Runner();
    runner.ParamByName(&q, "SIFRE")->SetAsString("gizli");
    runner.ParamByName(&q, "ID")->SetAsInteger(1);
    // The copy lands as deneme.txt in the folder the seam names. The string parameter is masked as
    // ****** and the integer is written inline, ending in CRLF.
    runner.DsSaveSQL(&q);
    QFile copy(temp.filePath("deneme.txt"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(copy.readAll()), Sql("UPDATE %1 SET SIFRE=****** WHERE ID=1\r\n"));
}

namespace {

// A statement the runner opens for its result but which gives none fails, and leaves nothing behind
// that a later call would commit, on every backend: another connection never sees its change.
enum class Backend { Firebird, SQLite, Odbc };

struct NoResultCase {
    Backend backend;
    const char* name;
    const char* sql;  // "%1" is the table
};

// connection runs the statements, and other reads the same data separately, so it sees only what
// has been committed.
struct NoResultSetFirebird : ::testing::TestWithParam<NoResultCase> {
    QTemporaryDir temp;
    TADConnection connection, other;
    // SQLite and ODBC cases keep this name, since their database file is new in each temporary
    // folder. Firebird cases replace it with a unique one.
    QString table = "T_RUN";
    QString sqlError, scriptError;

    void SetUp() override
    {
        const Backend backend = GetParam().backend;
        if (backend == Backend::Firebird) {
            testsupport::OpenTestFirebird(connection);
            testsupport::OpenTestFirebird(other);
            table = testsupport::UniqueTestTableName("T_RUN_");
        } else {
            // Both connections use one file. In the ODBC case connection reaches it through the
            // SQLite3 ODBC driver, while other reads it through the SQLite driver directly.
            const QString file = temp.filePath("t.db");
            if (backend == Backend::Odbc) {
                connection.SetDriverName("ODBC");
                connection.Params << "ConnectionString=DRIVER=SQLite3;Database=" + file;
            } else {
                connection.SetDriverName("SQLite");
                connection.Params << "Database=" + file;
            }
            other.SetDriverName("SQLite");
            other.Params << "Database=" + file;
        }
        connection.ExecSQL("CREATE TABLE " + table + " (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)");
        connection.ExecSQL("INSERT INTO " + table + " (ID, N) VALUES (1, 0)");
    }
    void TearDown() override
    {
        // The SQLite file goes away with the temporary folder, so only Firebird needs a drop.
        other.Close();
        if (GetParam().backend == Backend::Firebird)
            testsupport::DropTestTable(connection, table);
    }

    // Counts the table's rows that match where as c sees them; "N = 0" right after set-up gives 1.
    qint64 Seen(TADConnection& c, const QString& where) { return testsupport::CountRows(c, table, where); }
};

TEST_P(NoResultSetFirebird, FailsAndLeavesNothingForTheNextCallToCommit)
{
    const bool firebird = GetParam().backend == Backend::Firebird;
    // Firebird needs a table for a bare SELECT, so "SELECT 7" becomes "SELECT 7 FROM
    // RDB$DATABASE", while SQLite takes it alone.
    const QString one = firebird ? " FROM RDB$DATABASE" : "";
    // Non-Firebird backends run under the SQL Server dialect. Translation passes text through, the
    // log is dropped and no copy folder is named.
    kv::SqlRunner runner(firebird ? TDatabaseType::dbtFirebird : TDatabaseType::dbtSQLServer, sqlError, scriptError,
                         {[](const QString& text) { return text; }, [](const QString&) {}, [] { return QString(); }});

    // Each case changes data yet returns no rows, so the runner gives the default "yok" and fills
    // sqlError.
    EXPECT_EQ(runner.SQLCalistir1(&connection, QString::fromUtf8(GetParam().sql).arg(table), "yok").toString(), "yok");
    EXPECT_FALSE(sqlError.isEmpty());
    // An unrelated call that runs commits: still nothing of the failed one.
    EXPECT_EQ(runner.SQLCalistir1(&connection, "SELECT 7" + one, 0).toInt(), 7);
    EXPECT_TRUE(sqlError.isEmpty()) << qPrintable(sqlError);
    // N is still 0 on both connections, so the change was undone rather than left open for the
    // call above to commit.
    EXPECT_EQ(Seen(other, "N = 0"), 1);
    EXPECT_EQ(Seen(connection, "N = 0"), 1);

    // The statements beside it still run: an update executes, a select opens.
    runner.SQLCalistir1(&connection, "UPDATE " + table + " SET N = 3 WHERE ID = 1", 0);
    // Once the update has run, the select returns 3, and other seeing N = 3 shows that it was
    // committed.
    EXPECT_EQ(runner.SQLCalistir1(&connection, "SELECT N FROM " + table, -1).toInt(), 3);
    EXPECT_EQ(Seen(other, "N = 3"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, NoResultSetFirebird,
    ::testing::Values(
        NoResultCase{Backend::Firebird, "FirebirdBlock",
                     "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN SELECT 5 FROM RDB$DATABASE INTO :X; "
                     "UPDATE %1 SET N = :X WHERE ID = 1; END"},
        NoResultCase{Backend::Firebird, "FirebirdBlockSubselect",
                     "EXECUTE BLOCK AS BEGIN UPDATE %1 SET N = (SELECT 5 FROM RDB$DATABASE); END"},
        NoResultCase{Backend::SQLite, "SQLiteWith", "WITH V AS (SELECT 5 AS X) UPDATE %1 SET N = (SELECT X FROM V)"},
        NoResultCase{Backend::SQLite, "SQLiteReplace", "REPLACE INTO %1 (ID, N) SELECT 1, 5"},
        NoResultCase{Backend::Odbc, "OdbcWith", "WITH V AS (SELECT 5 AS X) UPDATE %1 SET N = (SELECT X FROM V)"},
        NoResultCase{Backend::Odbc, "OdbcReplace", "REPLACE INTO %1 (ID, N) SELECT 1, 5"}),
    [](const ::testing::TestParamInfo<NoResultCase>& info) { return std::string(info.param.name); });

}  // namespace
