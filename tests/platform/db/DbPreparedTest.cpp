// A query's statement is prepared once and run again while its text stays, on every backend; the
// prepares are counted by a session that passes everything on to the real one.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

using platform::db::Session;
using platform::db::Statement;

int prepares = 0;

class CountingSession : public Session {
public:
    explicit CountingSession(std::unique_ptr<Session> inner) : inner_(std::move(inner)) {}
    void Open(const QStringList& params) override { inner_->Open(params); }
    void Close() override { inner_->Close(); }
    bool InTransaction() const override { return inner_->InTransaction(); }
    void StartTransaction() override { inner_->StartTransaction(); }
    void Commit(bool retaining) override { inner_->Commit(retaining); }
    void Rollback(bool retaining) override { inner_->Rollback(retaining); }
    std::unique_ptr<Statement> Prepare(const QString& sql) override
    {
        ++prepares;
        return inner_->Prepare(sql);
    }
    QStringList PrimaryKey(const QString& table) override { return inner_->PrimaryKey(table); }
    platform::db::WriteDialect Dialect() const override { return inner_->Dialect(); }
    bool ConcurrentCursors() const override { return inner_->ConcurrentCursors(); }

private:
    std::unique_ptr<Session> inner_;
};

void RegisterCounting()
{
    using namespace platform::db;
    RegisterDriver("CountingSQLite", [] { return std::make_unique<CountingSession>(CreateSQLiteSession()); });
    RegisterDriver("CountingODBC", [] { return std::make_unique<CountingSession>(CreateOdbcSession()); });
    RegisterDriver("CountingIB", [] { return std::make_unique<CountingSession>(CreateFirebirdSession()); });
}

class Prepared : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TADConnection connection;
    QString table;

    void SetUp() override
    {
        RegisterCounting();
        prepares = 0;
    }
    void OpenSQLite()
    {
        connection.SetDriverName("CountingSQLite");
        connection.Params << "Database=" + dir.filePath("t.db");
        table = "T";
    }
    void OpenOdbc()
    {
        connection.SetDriverName("CountingODBC");
        connection.Params << "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("t.db");
        table = "T";
    }
    void OpenFirebird()
    {
        testsupport::SetTestFirebird(connection);
        connection.SetDriverName("CountingIB");
        connection.Open();
        table = testsupport::UniqueTestTableName("T_PREP_");
    }
    void TearDown() override
    {
        if (connection.DriverName() == "CountingIB")
            testsupport::DropTestTable(connection, table);
    }

    // Inserts through one query and reads back through another, each run several times.
    void CheckReuse()
    {
        connection.ExecSQL("CREATE TABLE " + table + " (ID INTEGER, AD VARCHAR(20))");
        TADQuery insert, select;
        insert.SetConnection(&connection);
        insert.SQL.SetText("INSERT INTO " + table + " (ID, AD) VALUES (:ID, :AD)");
        select.SetConnection(&connection);
        select.SQL.SetText("SELECT AD FROM " + table + " WHERE ID = :ID");
        EXPECT_FALSE(insert.Prepared());

        const int before = prepares;
        connection.StartTransaction();
        for (int i = 1; i <= 5; ++i) {
            insert.ParamByName("ID")->SetAsInteger(i);
            insert.ParamByName("AD")->SetAsString(QStringLiteral("Çiğdem %1").arg(i));
            insert.ExecSQL();
            EXPECT_EQ(insert.RowsAffected(), 1);
            EXPECT_TRUE(insert.Prepared());
        }
        connection.Commit();
        for (int i = 5; i >= 1; --i) {
            select.ParamByName("ID")->SetAsInteger(i);
            select.Open();
            EXPECT_EQ(select.Fields(0)->AsString(), QStringLiteral("Çiğdem %1").arg(i));
            select.Close();
        }
        EXPECT_EQ(prepares - before, 2);

        // Another text is prepared anew; Unprepare frees the statement, the next run prepares again.
        insert.SQL.SetText("DELETE FROM " + table + " WHERE ID = :ID");
        EXPECT_FALSE(insert.Prepared());
        insert.ParamByName("ID")->SetAsInteger(1);
        insert.ExecSQL();
        EXPECT_EQ(insert.RowsAffected(), 1);
        select.Unprepare();
        EXPECT_FALSE(select.Prepared());
        select.Prepare();
        EXPECT_TRUE(select.Prepared());
        select.ParamByName("ID")->SetAsInteger(1);
        select.Open();
        EXPECT_TRUE(select.IsEmpty());
        select.Close();
        EXPECT_EQ(prepares - before, 4);

        // A prepared statement does not outlive its session: after the connection closes and opens
        // again it is prepared on the new one.
        connection.Close();
        EXPECT_FALSE(select.Prepared());
        select.ParamByName("ID")->SetAsInteger(2);
        select.Open();
        EXPECT_EQ(select.Fields(0)->AsString(), QStringLiteral("Çiğdem 2"));
        select.Close();
        EXPECT_EQ(prepares - before, 5);
    }
};

TEST_F(Prepared, StatementRunsAgainOnSQLite)
{
    OpenSQLite();
    CheckReuse();
}

TEST_F(Prepared, StatementRunsAgainThroughOdbc)
{
    OpenOdbc();
    CheckReuse();
}

using PreparedFirebird = Prepared;

TEST_F(PreparedFirebird, StatementRunsAgain)
{
    OpenFirebird();
    CheckReuse();
}

// A prepared SELECT that is still being read keeps its rows when the same query runs its statement
// again or another text, and a rowset at a time still comes.
TEST_F(Prepared, OpenCursorKeepsItsRowsWhileTheQueryRunsAgain)
{
    OpenSQLite();
    connection.ExecSQL("CREATE TABLE T (ID INTEGER)");
    for (int i = 1; i <= 120; ++i)
        connection.ExecSQL(QStringLiteral("INSERT INTO T VALUES (%1)").arg(i));
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID FROM T ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 50);
    q.Unprepare();
    q.Last();
    EXPECT_EQ(q.RecordCount(), 120);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 120);
}

// The statement outlives neither its connection nor its query, whichever goes first.
TEST_F(Prepared, ConnectionOrQueryFreedFirst)
{
    auto c = std::make_unique<TADConnection>();
    c->SetDriverName("CountingSQLite");
    c->Params << "Database=" + dir.filePath("t.db");
    auto q = std::make_unique<TADQuery>();
    q->SetConnection(c.get());
    q->SQL.SetText("SELECT 1");
    q->Open();
    EXPECT_TRUE(q->Prepared());
    c.reset();
    EXPECT_FALSE(q->Prepared());
    q.reset();

    TADConnection other;
    other.SetDriverName("CountingSQLite");
    other.Params << "Database=" + dir.filePath("t.db");
    {
        TADQuery p;
        p.SetConnection(&other);
        p.SQL.SetText("SELECT 1");
        p.Prepare();
    }
    other.Close();  // no statement of the freed query is left to free
    EXPECT_FALSE(other.Connected());
}

}  // namespace

namespace {

// The server refuses to change a table that a prepared statement of the attachment uses: a statement
// the query keeps lets go of it when the connection changes the schema, and runs again afterwards.
TEST_F(PreparedFirebird, KeptStatementDoesNotBlockSchemaChanges)
{
    OpenFirebird();
    connection.ExecSQL("CREATE TABLE " + table + " (ID INTEGER)");
    connection.ExecSQL("INSERT INTO " + table + " VALUES (7)");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID FROM " + table);
    q.Open();
    q.Close();
    ASSERT_TRUE(q.Prepared());
    EXPECT_NO_THROW(connection.ExecSQL("ALTER TABLE " + table + " ADD AD VARCHAR(10)"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 7);
    q.Close();
    q.SQL.SetText("SELECT ID, AD FROM " + table);
    q.Open();
    EXPECT_EQ(q.FieldCount(), 2);
    q.Close();
    EXPECT_NO_THROW(connection.ExecSQL("DROP TABLE " + table));
    table = testsupport::UniqueTestTableName("T_PREP_");  // nothing left for TearDown to drop
    connection.ExecSQL("CREATE TABLE " + table + " (ID INTEGER)");
}

}  // namespace

namespace {

// A kept statement describes the table as it is now after the schema changed on the same connection:
// a column added, the table made again with its columns in another order, a view made again. Every
// backend, each change by itself.
enum class Backend { SQLite, Odbc, Firebird };
enum class Change { AddColumn, OtherOrder, OtherView };

struct SchemaCase {
    Backend backend;
    Change change;
};

std::string CaseName(const ::testing::TestParamInfo<SchemaCase>& info)
{
    static const char* backends[] = {"SQLite", "Odbc", "Firebird"};
    static const char* changes[] = {"AddColumn", "OtherOrder", "OtherView"};
    return std::string(backends[int(info.param.backend)]) + changes[int(info.param.change)];
}

// The names and texts the reopened query shows, row by row ("A=1 B=x|...").
std::string Shown(TADQuery& q)
{
    QStringList rows;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row << q.Fields(i)->FieldName() + "=" + q.Fields(i)->AsString();
        rows << row.join(' ');
    }
    q.Close();
    return rows.join('|').toStdString();
}

class KeptStatementFirebird : public Prepared, public ::testing::WithParamInterface<SchemaCase> {
protected:
    QString view;

    void TearDown() override
    {
        if (GetParam().backend == Backend::Firebird && !view.isEmpty())
            connection.ExecSQL("DROP VIEW " + view);
        Prepared::TearDown();
    }
};

TEST_P(KeptStatementFirebird, ReopenedQueryShowsTheSchemaAsItIsNow)
{
    const SchemaCase c = GetParam();
    if (c.backend == Backend::SQLite)
        OpenSQLite();
    else if (c.backend == Backend::Odbc)
        OpenOdbc();
    else
        OpenFirebird();
    view = c.change == Change::OtherView ? QString(table).replace("T_PREP_", "V_PREP_") + "V" : QString();
    connection.ExecSQL("CREATE TABLE " + table + " (A INTEGER, B VARCHAR(10))");
    connection.ExecSQL("INSERT INTO " + table + " (A, B) VALUES (1, 'bir')");
    const QString source = view.isEmpty() ? table : view;
    if (!view.isEmpty())
        connection.ExecSQL("CREATE VIEW " + view + " AS SELECT A, B FROM " + table);

    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT * FROM " + source);
    EXPECT_EQ(Shown(q), "A=1 B=bir");
    ASSERT_TRUE(q.Prepared());

    std::string expected;
    switch (c.change) {
    case Change::AddColumn:
        connection.ExecSQL("ALTER TABLE " + table + " ADD C INTEGER");
        connection.ExecSQL("UPDATE " + table + " SET C = 3");
        expected = "A=1 B=bir C=3";
        break;
    case Change::OtherOrder:
        connection.ExecSQL("DROP TABLE " + table);
        connection.ExecSQL("CREATE TABLE " + table + " (B VARCHAR(10), C INTEGER, A INTEGER)");
        connection.ExecSQL("INSERT INTO " + table + " (B, C, A) VALUES ('iki', 22, 2)");
        expected = "B=iki C=22 A=2";
        break;
    case Change::OtherView:
        connection.ExecSQL("DROP VIEW " + view);
        connection.ExecSQL("CREATE VIEW " + view + " AS SELECT B, A, A + 10 AS D FROM " + table);
        expected = "B=bir A=1 D=11";
        break;
    }
    const int before = prepares;
    EXPECT_EQ(Shown(q), expected);
    EXPECT_EQ(Shown(q), expected);  // and again, kept
    // The statement stays kept where the engine prepares again by itself.
    if (c.backend == Backend::SQLite) {
        EXPECT_EQ(prepares, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, KeptStatementFirebird,
    ::testing::Values(SchemaCase{Backend::SQLite, Change::AddColumn}, SchemaCase{Backend::SQLite, Change::OtherOrder},
                      SchemaCase{Backend::SQLite, Change::OtherView}, SchemaCase{Backend::Odbc, Change::AddColumn},
                      SchemaCase{Backend::Odbc, Change::OtherOrder}, SchemaCase{Backend::Odbc, Change::OtherView},
                      SchemaCase{Backend::Firebird, Change::AddColumn},
                      SchemaCase{Backend::Firebird, Change::OtherOrder},
                      SchemaCase{Backend::Firebird, Change::OtherView}),
    CaseName);

}  // namespace

namespace {

// Another connection makes the table again with its columns in another order: the kept statement,
// reopened, shows every value under its own column's name (the SQLite engines prepare again by
// themselves; the ODBC driver keeps its description of the old columns).
class KeptStatementOtherConnection : public Prepared, public ::testing::WithParamInterface<Backend> {};

TEST_P(KeptStatementOtherConnection, ReopenedQueryNeverShowsAValueUnderAnotherName)
{
    if (GetParam() == Backend::SQLite)
        OpenSQLite();
    else
        OpenOdbc();
    connection.ExecSQL("CREATE TABLE T (ID INTEGER, AD VARCHAR(10), N INTEGER)");
    connection.ExecSQL("INSERT INTO T (ID, AD, N) VALUES (1, 'bir', 11)");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT * FROM T");
    EXPECT_EQ(Shown(q), "ID=1 AD=bir N=11");
    ASSERT_TRUE(q.Prepared());

    TADConnection other;
    other.SetDriverName(GetParam() == Backend::SQLite ? "SQLite" : "ODBC");
    other.Params = connection.Params;
    other.Open();
    other.ExecSQL("DROP TABLE T");
    other.ExecSQL("CREATE TABLE T (AD VARCHAR(10), ID INTEGER, N INTEGER)");
    other.ExecSQL("INSERT INTO T (AD, ID, N) VALUES ('iki', 2, 22)");
    other.Close();

    EXPECT_EQ(Shown(q), "AD=iki ID=2 N=22");
    EXPECT_EQ(Shown(q), "AD=iki ID=2 N=22");  // and again, kept
}

INSTANTIATE_TEST_SUITE_P(Backends, KeptStatementOtherConnection, ::testing::Values(Backend::SQLite, Backend::Odbc),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param == Backend::SQLite ? "SQLite" : "Odbc");
                         });

}  // namespace
