// The query components: translation before open and execute, refresh by the primary key, the
// error copy, the SQL dump, and TKvIBQuery's marker stripping.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "platform/db/BuiltInDrivers.h"
#include "tests/support/FirebirdTestDatabase.h"

using namespace platform::db;

namespace {

// A server that only records what it is sent and answers with one row of one column.
struct Recorded {
    // Both lists grow by one entry per Execute, in call order; SetUp empties them so each test
    // starts with no entries.
    QStringList sql;
    QList<QVector<QVariant>> values;
};
// This is a global because statements are created inside RecordingSession::Prepare and have no
// other way to hand their records back to the test.
Recorded recorded;

// A fake statement that logs its text and bound values on every Execute and then yields exactly
// one row, holding 1 in the integer column X.
class RecordingStatement : public Statement {
public:
    explicit RecordingStatement(const QString& sql) : sql_(sql)
    {
        // The column is declared in the constructor so that Columns() already describes the result
        // before anything is fetched.
        columns_ << ColumnInfo{"X", ftInteger, 0, {}, {}, false};
    }
    int ParamCount() const override { return 0; }
    void Execute(const QVector<QVariant>& values, const QVector<TFieldType>&) override
    {
        recorded.sql << sql_;
        recorded.values << values;
        // Clearing the flag lets each re-execution produce its single row again.
        fetched_ = false;
    }
    const QVector<ColumnInfo>& Columns() const override { return columns_; }
    // The first Fetch after Execute returns the row and the second returns false, which ends the
    // result set.
    bool Fetch(QVector<QVariant>& row) override
    {
        if (fetched_)
            return false;
        fetched_ = true;
        row = {qlonglong(1)};
        return true;
    }
    qint64 RowsAffected() const override { return 1; }

private:
    QString sql_;
    QVector<ColumnInfo> columns_;
    bool fetched_ = false;
};

class RecordingSession : public Session {
public:
    void Open(const QStringList&) override {}
    void Close() override {}
    bool InTransaction() const override { return inTr_; }
    void StartTransaction() override { inTr_ = true; }
    // With retaining set, the transaction stays open after Commit or Rollback; without it,
    // InTransaction becomes false.
    void Commit(bool retaining) override { inTr_ = retaining; }
    void Rollback(bool retaining) override { inTr_ = retaining; }
    std::unique_ptr<Statement> Prepare(const QString& sql) override
    {
        return std::make_unique<RecordingStatement>(sql);
    }
    // The session reports no primary key for any table.
    QStringList PrimaryKey(const QString&) override { return {}; }

private:
    bool inTr_ = false;
};

struct KvAdQueryMsSql : ::testing::Test {
    TADConnection connection;
    void SetUp() override
    {
        // The MSSQL factory is swapped for the recording session so no server is needed; TearDown
        // puts the FreeTDS ODBC factory back for later tests.
        RegisterDriver("MSSQL", [] { return std::make_unique<RecordingSession>(); });
        recorded = {};
        connection.SetDriverName("MSSQL");
        connection.Open();
    }
    void TearDown() override
    {
        RegisterDriver("MSSQL", [] { return CreateOdbcSession("FreeTDS"); });
    }
};

TEST_F(KvAdQueryMsSql, TranslatesSqlAtEveryOpenAndExecuteButOnlyMarkersOfValues)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    // The text mixes FIRST and STARTING WITH with #004 and #003 markers. The expected result below
    // shows FIRST 1 becoming TOP 1, STARTING WITH :P becoming LIKE ?, 'x#004 #004' becoming 'x%',
    // and the #003 section dropped.
    q.SQL.SetText("SELECT FIRST 1 X FROM T WHERE A STARTING WITH :P AND B LIKE 'x#004 #004' #003AND 1=0#003");
    // In the parameter value, only the #004 pair becomes %; the words FIRST and || are left alone.
    q.ParamByName("P")->SetAsString("FIRST AID || #004 #004");
    q.Open();
    ASSERT_EQ(recorded.sql.size(), 1);
    // The named :P is bound positionally as ?, and the sent text ends with \r\n.
    EXPECT_EQ(recorded.sql.first(), "SELECT TOP 1 X FROM T WHERE A LIKE ? AND B LIKE 'x%' \r\n");
    EXPECT_EQ(recorded.values.first(), QVector<QVariant>{QString("FIRST AID || %")});
    // The SQL keeps the translated text; translating it again at the next open changes nothing.
    q.Close();
    q.Open();
    // Translation is idempotent, so the second open sends identical text.
    EXPECT_EQ(recorded.sql.at(1), recorded.sql.at(0));

    TKvAdQuery exec;
    exec.SetConnection(&connection);
    exec.SQL.SetText("EXECUTE PROCEDURE P_X");
    exec.ExecSQL();
    // EXECUTE PROCEDURE P_X is sent as EXEC P_X through ExecSQL as well.
    EXPECT_EQ(recorded.sql.last(), "EXEC P_X\r\n");
}

struct KvAdQuerySQLite : ::testing::Test {
    QTemporaryDir dir;
    TADConnection connection;
    void SetUp() override
    {
        connection.SetDriverName("SQLite");
        // Each test gets a fresh database file inside its own temporary directory.
        connection.Params << "Database=" + dir.filePath("q.db");
        connection.ExecSQL("CREATE TABLE T (ID INTEGER PRIMARY KEY, PID INTEGER, AD VARCHAR(20))");
        // This creates two rows, IDs 200 and 300, both with PID 7.
        for (int id : {200, 300})
            connection.ExecSQL("INSERT INTO T (ID, PID, AD) VALUES (:A, :B, :C)", {id, 7, QString::number(id)});
    }
    // Clearing the dump folder stops later tests from writing dumps.
    void TearDown() override { SetKvSqlDumpFolder(QString()); }
};

TEST_F(KvAdQuerySQLite, RefreshSetsTheKeyParameterAndReopensAbove255)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    // The parameter :ID has the same name as the primary key column, and ID > 250 keeps row 300 in
    // the result whatever :ID holds.
    q.SQL.SetText("SELECT ID, PID, AD FROM T\r\nWHERE PID=:X AND (ID=:ID OR ID > 250)");
    q.ParamByName("X")->SetAsInteger(7);
    q.ParamByName("ID")->SetAsInteger(200);
    q.Open();
    ASSERT_EQ(q.GetPrimaryKey(), "ID");
    // With :ID = 200, the WHERE clause matches both 200 and 300.
    ASSERT_EQ(q.RecordCount(), 2);

    // Key 200: the parameter gets it and the normal refresh follows.
    EXPECT_NO_THROW(q.Refresh());
    EXPECT_EQ(q.ParamByName("ID")->AsLargeInt(), 200);
    EXPECT_EQ(q.ParamByName("X")->AsLargeInt(), 7);  // PID=:X is not the key ID
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 200);

    // Key 300 over a parameter of at most 255: reopened with the new value, the refresh ends silently.
    q.Last();
    // On row 300 with :ID = 200, which is at most 255, :ID takes 300 and the query reopens. The
    // refresh then throws EAbort, :ID's DataType is reset to ftUnknown, and only row 300 matches.
    EXPECT_THROW(q.Refresh(), platform::EAbort);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.ParamByName("ID")->AsLargeInt(), 300);
    EXPECT_EQ(q.ParamByName("ID")->DataType, ftUnknown);
    EXPECT_EQ(q.RecordCount(), 1);

    // Key 300 over a parameter already above 255: a normal refresh.
    EXPECT_NO_THROW(q.Refresh());
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 300);
}

TEST_F(KvAdQuerySQLite, KeepsACopyOfTheLastError)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    // No copy exists until some operation fails.
    EXPECT_EQ(q.ErrorCopy(), nullptr);
    q.SQL.SetText("SELECT NOPE FROM T");
    EXPECT_THROW(q.Open(), EDatabaseError);
    ASSERT_NE(q.ErrorCopy(), nullptr);
    EXPECT_TRUE(q.ErrorCopy()->Message().contains("NOPE"));
    EXPECT_TRUE(q.ErrorCopy()->SQL().contains("SELECT NOPE FROM T"));

    // A posted change that the server refuses is copied too.
    q.SQL.SetText("SELECT ID, AD FROM T ORDER BY ID");
    q.Open();
    q.Edit();
    // Row 300 already exists, so changing row 200's key to 300 breaks the primary key and the
    // UPDATE fails.
    q.FieldByName("ID")->SetAsInteger(300);
    EXPECT_THROW(q.Post(), EDatabaseError);
    ASSERT_NE(q.ErrorCopy(), nullptr);
    EXPECT_TRUE(q.ErrorCopy()->SQL().startsWith("UPDATE")) << q.ErrorCopy()->SQL().toStdString();
}

TEST_F(KvAdQuerySQLite, DumpsSqlWhenAskedAndHidesPasswords)
{
    QTemporaryDir folder;
    // Setting a folder is not enough; a dump is written only while sqldebug.txt exists in that
    // folder.
    SetKvSqlDumpFolder(folder.path());
    const QString dump = folder.filePath("sqlquery.txt");
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT AD FROM T\r\nWHERE AD <> :SIFRE AND ID > :ID");
    q.ParamByName("SIFRE")->SetAsString("gizli123");
    q.ParamByName("ID")->SetAsInteger(5);
    q.Open();
    EXPECT_FALSE(QFile::exists(dump));

    // Creating an empty marker file is enough to switch dumping on for the next open.
    QFile marker(folder.filePath("sqldebug.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    q.Close();
    q.Open();
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The dump is a UTF-8 BOM, the SQL, then //Parameters followed by one value per line in
    // parameter order. SIFRE's value appears as ******, while ID's appears as 5.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFSELECT AD FROM T\r\nWHERE AD <> :SIFRE AND ID > :ID\r\n"
                                         "//Parameters\r\n******\r\n5\r\n"));
    file.close();

    TKvAdQuery plain;
    plain.SetConnection(&connection);
    plain.SQL.SetText("SELECT COUNT(*) FROM T");
    plain.Open();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The same file is overwritten rather than appended to, and a query without parameters gets no
    // //Parameters section.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFSELECT COUNT(*) FROM T\r\n"));
}

TEST_F(KvAdQuerySQLite, IBQueryStripsMarkersOnlyOnceLoaded)
{
    // Without a call to Loaded(), the #002 markers pass through verbatim.
    TKvIBQuery made;
    made.SetDatabase(&connection);
    made.SQL.SetText("SELECT 'a#002x#002b' AS V");
    made.Open();
    EXPECT_EQ(made.Fields(0)->AsString(), "a#002x#002b");

    TKvIBQuery loaded;
    loaded.SetDatabase(&connection);
    int afterOpen = 0;
    loaded.AfterOpen = [&](TDataSet*) { ++afterOpen; };
    // After Loaded(), the #002…#002 section is removed from the SQL and the #004 pair from
    // parameter values. AfterOpen still fires exactly once.
    loaded.Loaded();
    loaded.SQL.SetText("SELECT 'a#002x#002b' AS V, :P AS W");
    loaded.ParamByName("P")->SetAsString("c#004 #004d");
    loaded.Open();
    EXPECT_EQ(loaded.Fields(0)->AsString(), "ab");
    EXPECT_EQ(loaded.Fields(1)->AsString(), "cd");
    EXPECT_EQ(afterOpen, 1);
}

TEST(KvAdQueryFirebird, Section003KeepsItsTextOnIB)
{
    TADConnection connection;
    // This test needs the Firebird database that the test support code configures.
    testsupport::SetTestFirebird(connection);
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(
        "SELECT COUNT(*) FROM RDB$DATABASE WHERE 1=1 #003AND 1=0#003 AND #001CURRENT_TIMESTAMP#001 <= "
        "CURRENT_TIMESTAMP");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
    // On this connection, the #003 markers disappear but their enclosed text stays, and #001…#001
    // is rewritten as a CAST to DATE and back to TIMESTAMP.
    EXPECT_EQ(q.SQL.Text(),
              "SELECT COUNT(*) FROM RDB$DATABASE WHERE 1=1 AND 1=0 AND "
              "CAST(CAST(CURRENT_TIMESTAMP AS DATE) AS TIMESTAMP) <= CURRENT_TIMESTAMP\r\n");
}

}  // namespace
