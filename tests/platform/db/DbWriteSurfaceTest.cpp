// Every posted change (edit, append, delete) over every shape of list the dataset can be given, on
// Firebird in dialects 3 and 1, on SQLite and through ODBC (the SQLite ODBC driver), outside and
// inside a transaction of the program's own: after each step a second connection must see exactly
// the intended row changed, or nothing at all, also once the program has committed.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include "platform/db/Query.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

// Firebird1 runs against a dialect-1 database of its own, made once per suite in SetUp. SQLite and
// Odbc open the same kind of temporary SQLite file, Odbc through the SQLite3 ODBC driver.
enum class Backend { Firebird3, Firebird1, SQLite, Odbc };

// One test parameter. When programTransaction is set, each step runs between StartTransaction and
// Commit on the writing connection.
struct Surface {
    Backend backend;
    bool programTransaction;
};

std::string SurfaceName(const ::testing::TestParamInfo<Surface>& info)
{
    // Indexed by the enum's value, so the order must match Backend. For example, {Odbc, true}
    // gives "OdbcInTransaction".
    static const char* const names[] = {"Firebird3", "Firebird1", "SQLite", "Odbc"};
    return std::string(names[int(info.param.backend)]) + (info.param.programTransaction ? "InTransaction" : "");
}

enum class Op { Edit, Append, Delete };

// What one step does to the list: the row it starts on (Locate), the values it sets.
struct Step {
    // Shown through SCOPED_TRACE, so a failure names its step.
    const char* name;
    // Holds %-placeholders that Sql turns into the fixture's table names.
    const char* select;
    Op op;
    // nullptr skips Locate, as appends do, leaving the query on whatever row Open put it on.
    const char* locateField;
    QVariant locateValue;
    // Field name to value, each set through FieldByName before Post; a field that is not named
    // keeps the value Edit or Append gave it.
    std::map<QString, QVariant> set;
    // The tables' rows afterwards, where they change ("" for none left); refused when empty.
    std::map<QString, QStringList> after;
    // Backends that refuse it although others write it (SQLite has no updatable views).
    QList<Backend> refusedOn;
    // What the refusal says, where it matters.
    const char* says = nullptr;
};

bool IsFirebird(Backend b) { return b == Backend::Firebird3 || b == Backend::Firebird1; }
// Odbc counts as SQLite because it reaches the same engine, so WITHOUT ROWID, the INSTEAD OF
// triggers and the compound steps apply to both.
bool IsSQLite(Backend b) { return b == Backend::SQLite || b == Backend::Odbc; }

// The tables Fill empties and Snapshot compares. Views are not listed, since V and VT only read T
// and S.
const QStringList kTables = {"T", "S", "K", "C", "W"};

// The rows a connection reads: each row's values joined by ":" ("-" for NULL).
QStringList StoredRows(TADConnection& connection, const QString& select)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(select);
    // Rows come back as they arrive, so callers that need a stable order must put ORDER BY in
    // select.
    q.Open();
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i)->IsNull() ? QString("-") : q.Fields(i)->AsString());
        rows << values.join(':');
    }
    return rows;
}

// connection does every write, and other only reads, so a change shows in the snapshots only once
// it is committed. dialectOneDatabase is shared by every test of the suite.
struct DbWriteSurfaceFirebird : ::testing::TestWithParam<Surface> {
    static inline QString dialectOneDatabase;
    QTemporaryDir dir;
    TADConnection connection;
    TADConnection other;
    QString prefix;  // of the dialect-3 tables in the shared test database
    // DROP targets in creation order. TearDown walks them backwards, so triggers and views go
    // before the tables they read.
    QStringList dropped;

    static void TearDownTestSuite()
    {
        // Empty unless some Firebird1 test made the database.
        if (!dialectOneDatabase.isEmpty())
            testsupport::DropOwnDatabase(dialectOneDatabase);
        dialectOneDatabase.clear();
    }

    Backend B() const { return GetParam().backend; }

    void Connect(TADConnection& c)
    {
        // Both connections of one test open the same database, so other sees what connection
        // commits.
        switch (B()) {
        case Backend::Firebird3:
            testsupport::OpenTestFirebird(c);
            break;
        case Backend::Firebird1:
            testsupport::SetTestFirebird(c);
            // The anchored pattern replaces the whole Database= entry the test settings put in,
            // pointing it at the dialect-1 database.
            c.Params.replaceInStrings(QRegularExpression("^Database=.*$"), "Database=" + dialectOneDatabase);
            c.Open();
            break;
        case Backend::SQLite:
            c.SetDriverName("SQLite");
            // dir belongs to the fixture, so each test starts with a fresh, empty file.
            c.Params << "Database=" + dir.filePath("surface.db");
            c.Open();
            break;
        case Backend::Odbc:
            c.SetDriverName("ODBC");
            c.Params << "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("surface.db");
            c.Open();
            break;
        }
    }

    // prefix is empty except on Firebird3, so other backends get bare names such as T.
    QString Name(const QString& table) const { return prefix + table; }
    // Trigger names such as %VT_U get the prefix too, which keeps them unique in the shared
    // database.
    QString Sql(QString text) const
    {
        // Longest names first: %VT before %V.
        for (const char* t : {"VT", "T", "S", "K", "C", "W", "V"})
            text.replace(QStringLiteral("%") + t, Name(t));
        return text;
    }
    void Exec(const QString& text) { connection.ExecSQL(Sql(text)); }
    // The drop is recorded only after the CREATE has run. A CREATE that throws leaves nothing
    // behind to drop.
    void Create(const QString& what, const QString& drop)
    {
        Exec("CREATE " + what);
        dropped << Sql(drop);
    }

    void SetUp() override
    {
        // Made lazily by the first Firebird1 test. Later tests reuse it until TearDownTestSuite
        // drops it.
        if (B() == Backend::Firebird1 && dialectOneDatabase.isEmpty()) {
            QString error;
            dialectOneDatabase = testsupport::MakeOwnDatabase("DEFAULT CHARACTER SET WIN1254 DIALECT 1", &error);
            ASSERT_FALSE(dialectOneDatabase.isEmpty()) << error.toStdString();
        }
        if (B() == Backend::Firebird3)
            prefix = testsupport::UniqueTestTableName("WS").left(12) + "_";
        Connect(connection);
        Connect(other);
        // PARENT gives the self-join something to follow, and row 2 points at row 1.
        Create("TABLE %T (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), PARENT INTEGER)", "TABLE %T");
        Create("TABLE %S (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20))", "TABLE %S");
        // K has no key, so its rows can only be told apart by their values.
        Create("TABLE %K (A INTEGER, B INTEGER, AD VARCHAR(20))", "TABLE %K");
        Create("TABLE %C (K1 INTEGER NOT NULL, K2 INTEGER NOT NULL, AD VARCHAR(20), PRIMARY KEY (K1, K2))", "TABLE %C");
        Create(IsSQLite(B()) ? "TABLE %W (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20)) WITHOUT ROWID"
                             : "TABLE %W (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20))",
               "TABLE %W");
        // V renames AD to VAD, so an edit of VAD must land in T.AD.
        Create("VIEW %V AS SELECT ID, AD AS VAD FROM %T", "VIEW %V");
        // A view that only its triggers make writable.
        Create("VIEW %VT AS SELECT %T.ID, %T.AD FROM %T JOIN %S ON %S.ID = %T.ID", "VIEW %VT");
        // Firebird fires BEFORE triggers on the view. SQLite needs INSTEAD OF triggers, which are
        // the only thing that lets it write a view.
        if (IsFirebird(B())) {
            Exec(
                "CREATE TRIGGER %VT_U FOR %VT BEFORE UPDATE AS BEGIN UPDATE %T SET AD = NEW.AD WHERE ID = "
                "OLD.ID; END");
            Exec(
                "CREATE TRIGGER %VT_I FOR %VT BEFORE INSERT AS BEGIN INSERT INTO %T (ID, AD) VALUES (NEW.ID, "
                "NEW.AD); END");
            Exec("CREATE TRIGGER %VT_D FOR %VT BEFORE DELETE AS BEGIN DELETE FROM %T WHERE ID = OLD.ID; END");
            // Only the Firebird triggers are recorded. SQLite drops a view's triggers along with
            // the view.
            dropped << Sql("TRIGGER %VT_U") << Sql("TRIGGER %VT_I") << Sql("TRIGGER %VT_D");
        } else {
            Exec(
                "CREATE TRIGGER %VT_U INSTEAD OF UPDATE ON %VT BEGIN UPDATE %T SET AD = NEW.AD WHERE ID = "
                "OLD.ID; END");
            Exec(
                "CREATE TRIGGER %VT_I INSTEAD OF INSERT ON %VT BEGIN INSERT INTO %T (ID, AD) VALUES (NEW.ID, "
                "NEW.AD); END");
            Exec("CREATE TRIGGER %VT_D INSTEAD OF DELETE ON %VT BEGIN DELETE FROM %T WHERE ID = OLD.ID; END");
        }
    }

    void TearDown() override
    {
        // A test that failed midway inside a program transaction would otherwise keep it open
        // during the drops.
        if (connection.InTransaction())
            connection.Rollback();
        other.Close();
        for (auto it = dropped.crbegin(); it != dropped.crend(); ++it)
            connection.ExecSQL("DROP " + *it);
    }

    void Fill()
    {
        // Emptying every table first gives each step the same rows whatever the previous step did.
        for (const QString& t : kTables)
            Exec("DELETE FROM %" + t);
        Exec("INSERT INTO %T (ID, AD, PARENT) VALUES (1, 'a', NULL)");
        Exec("INSERT INTO %T (ID, AD, PARENT) VALUES (2, 'b', 1)");
        Exec("INSERT INTO %S (ID, AD) VALUES (1, 's1')");
        // Row 7 has no partner in T yet. Appending ID 7 through VT therefore creates a row the
        // join can show, while T's row 2 stays outside VT.
        Exec("INSERT INTO %S (ID, AD) VALUES (7, 's7')");
        // The first two rows agree on A and AD. A list that reads only A and AD therefore cannot
        // tell them apart.
        Exec("INSERT INTO %K (A, B, AD) VALUES (1, 1, 'x')");
        Exec("INSERT INTO %K (A, B, AD) VALUES (1, 2, 'x')");
        Exec("INSERT INTO %K (A, B, AD) VALUES (2, 1, 'y')");
        // Both rows share K1 = 1, so K1 alone matches two rows.
        Exec("INSERT INTO %C (K1, K2, AD) VALUES (1, 1, 'c11')");
        Exec("INSERT INTO %C (K1, K2, AD) VALUES (1, 2, 'c12')");
        Exec("INSERT INTO %W (ID, AD) VALUES (1, 'w1')");
    }

    // The rows of a table as the second connection sees them.
    QStringList Stored(const QString& table)
    {
        // The second sort column settles ties such as K's two rows with A = 1.
        return StoredRows(other, Sql("SELECT * FROM %" + table + " ORDER BY 1, 2"));
    }
    std::map<QString, QStringList> Snapshot()
    {
        std::map<QString, QStringList> all;
        for (const QString& t : kTables)
            all[t] = Stored(t);
        return all;
    }

    // Runs the step; the error text when it was refused.
    QString Run(const Step& step)
    {
        // Gives an empty string when the write went through, "row not found" when Locate fails,
        // and otherwise the message of an EDatabaseError, or "refused" if that message is empty.
        // Other exceptions propagate.
        TADQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText(Sql(step.select));
        try {
            q.Open();
            if (step.locateField && !q.Locate(step.locateField, step.locateValue))
                return "row not found";
            if (step.op == Op::Delete) {
                // Delete posts at once, so there is no field to set and no Post.
                q.Delete();
                return QString();
            }
            step.op == Op::Edit ? q.Edit() : q.Append();
            for (const auto& [field, value] : step.set)
                q.FieldByName(field)->SetValue(value);
            q.Post();
        } catch (const EDatabaseError& e) {
            return e.Message().isEmpty() ? QString("refused") : e.Message();
        }
        return QString();
    }
};

// clang-format off
QList<Step> Steps()
{
    // The %-placeholders are expanded only when Run calls Sql.
    const char* const plain = "SELECT ID, AD FROM %T ORDER BY ID";
    const char* const aliased = "SELECT X.ID, X.AD AS ADI FROM %T X ORDER BY X.ID";
    const char* const selfJoin = "SELECT A.ID, A.AD, B.AD AS PAD FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT";
    const char* const joined = "SELECT %T.ID, %T.AD, %S.AD AS SAD FROM %T LEFT JOIN %S ON %S.ID = %T.ID";
    const char* const derived = "SELECT ID, AD FROM (SELECT ID, AD FROM %T) D";
    const char* const cte = "WITH Q AS (SELECT ID, AD FROM %T) SELECT ID, AD FROM Q";
    // The T branch matches nothing (IDs stop at 2), so the rows are S's, (1, 's1') and (7, 's7').
    // Locate ID 1 therefore finds S's row.
    const char* const unionAll = "SELECT ID, AD FROM %T WHERE ID > 100 UNION ALL SELECT ID, AD FROM %S ORDER BY 1";
    const char* const unionDistinct = "SELECT ID, AD FROM %T WHERE ID > 100 UNION SELECT ID, AD FROM %S ORDER BY 1";
    const char* const subselect =
        "SELECT A.ID, A.AD, (SELECT A.AD FROM %T A WHERE A.ID = 1) AS ILKAD FROM %T A ORDER BY A.ID";
    const char* const view = "SELECT ID, VAD FROM %V";
    const char* const triggerView = "SELECT ID, AD FROM %VT";
    const char* const keyless = "SELECT A, B, AD FROM %K ORDER BY A, B";
    const char* const keylessTwins = "SELECT A, AD FROM %K ORDER BY A, B";
    const char* const composite = "SELECT K1, K2, AD FROM %C";
    const char* const partialKey = "SELECT K1, AD FROM %C ORDER BY K1, K2";
    const char* const withoutRowid = "SELECT ID, AD FROM %W";
    const QList<Backend> sqlite = {Backend::SQLite, Backend::Odbc};
    // Expected in the refusal of lists whose Locate values match two rows, such as K's twins or
    // C's rows with K1 = 1.
    const char* const counted = "instead of [1] record";
    // T's rows after Fill, as StoredRows writes them.
    const QStringList t = {"1:a:-", "2:b:1"};
    const QStringList t3 = t + QStringList{"3:c:-"};
    // Fields in order: name, select, op, locateField, locateValue, set, after, refusedOn, says. An
    // empty after means refused. "without rowid delete" names W with an empty list, so it counts
    // as written and expects W to be left empty.
    return {
        // A plain list and one read under an alias.
        {"plain edit", plain, Op::Edit, "ID", 2, {{"AD", "yeni"}}, {{"T", {"1:a:-", "2:yeni:1"}}}},
        {"plain append", plain, Op::Append, nullptr, {}, {{"ID", 3}, {"AD", "c"}}, {{"T", t3}}},
        {"plain delete", plain, Op::Delete, "ID", 2, {}, {{"T", {"1:a:-"}}}},
        {"aliased edit", aliased, Op::Edit, "ID", 1, {{"ADI", "yeni"}}, {{"T", {"1:yeni:-", "2:b:1"}}}},
        {"aliased append", aliased, Op::Append, nullptr, {}, {{"ID", 3}, {"ADI", "c"}}, {{"T", t3}}},
        {"aliased delete", aliased, Op::Delete, "ID", 1, {}, {{"T", {"2:b:1"}}}},
        // A self-join and a LEFT JOIN: only the row of the first reference is written; row 1 has no
        // parent, row 2 no row of S.
        {"self-join edit", selfJoin, Op::Edit, "ID", 2, {{"AD", "yeni"}}, {{"T", {"1:a:-", "2:yeni:1"}}}},
        {"self-join null side edit", selfJoin, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {{"T", {"1:yeni:-", "2:b:1"}}}},
        {"self-join append", selfJoin, Op::Append, nullptr, {}, {{"ID", 3}, {"AD", "c"}}, {{"T", t3}}},
        {"self-join delete", selfJoin, Op::Delete, "ID", 2, {}, {{"T", {"1:a:-"}}}},
        {"self-join parent's column", selfJoin, Op::Edit, "ID", 2, {{"PAD", "yeni"}}, {}},
        {"joined edit", joined, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {{"T", {"1:yeni:-", "2:b:1"}}}},
        {"joined null side delete", joined, Op::Delete, "ID", 2, {}, {{"T", {"1:a:-"}}}},
        {"joined other table's column", joined, Op::Edit, "ID", 1, {{"SAD", "yeni"}}, {}},
        // No single update table: nothing is written.
        {"derived edit", derived, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {}},
        {"derived append", derived, Op::Append, nullptr, {}, {{"ID", 3}, {"AD", "c"}}, {}},
        {"derived delete", derived, Op::Delete, "ID", 1, {}, {}, {}, "cannot be updated: no table"},
        {"cte edit", cte, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {}},
        {"cte delete", cte, Op::Delete, "ID", 2, {}, {}},
        {"union edit", unionAll, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {}, {}, "joined from several SELECTs"},
        {"union append", unionAll, Op::Append, nullptr, {}, {{"ID", 3}, {"AD", "c"}}, {}},
        {"union delete", unionDistinct, Op::Delete, "ID", 1, {}, {}},
        // A subselect's column is no column of the row.
        {"subselect column edit", subselect, Op::Edit, "ID", 2, {{"ILKAD", "yeni"}}, {}},
        {"subselect column append", subselect, Op::Append, nullptr, {}, {{"ID", 3}, {"ILKAD", "c"}}, {}},
        {"subselect list edit", subselect, Op::Edit, "ID", 2, {{"AD", "yeni"}}, {{"T", {"1:a:-", "2:yeni:1"}}}},
        // Views: Firebird writes a plain view itself, SQLite only through its triggers.
        {"view edit", view, Op::Edit, "ID", 2, {{"VAD", "yeni"}}, {{"T", {"1:a:-", "2:yeni:1"}}}, sqlite},
        {"view delete", view, Op::Delete, "ID", 2, {}, {{"T", {"1:a:-"}}}, sqlite},
        {"trigger view edit", triggerView, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {{"T", {"1:yeni:-", "2:b:1"}}}},
        {"trigger view append", triggerView, Op::Append, nullptr, {}, {{"ID", 7}, {"AD", "c"}},
         {{"T", t + QStringList{"7:c:-"}}}},
        {"trigger view delete", triggerView, Op::Delete, "ID", 1, {}, {{"T", {"2:b:1"}}}},
        // Keyless rows are found by every column read; a list that cannot tell two rows apart writes none.
        {"keyless edit", keyless, Op::Edit, "B", 2, {{"AD", "z"}}, {{"K", {"1:1:x", "1:2:z", "2:1:y"}}}},
        {"keyless append", keyless, Op::Append, nullptr, {}, {{"A", 3}, {"B", 1}, {"AD", "z"}},
         {{"K", {"1:1:x", "1:2:x", "2:1:y", "3:1:z"}}}},
        {"keyless delete", keyless, Op::Delete, "B", 2, {}, {{"K", {"1:1:x", "2:1:y"}}}},
        {"keyless twin edit", keylessTwins, Op::Edit, "A", 1, {{"AD", "z"}}, {}, {}, counted},
        {"keyless twin delete", keylessTwins, Op::Delete, "A", 1, {}, {}, {}, counted},
        // A composite key, whole and in part.
        {"composite edit", composite, Op::Edit, "K2", 2, {{"AD", "yeni"}}, {{"C", {"1:1:c11", "1:2:yeni"}}}},
        {"composite append", composite, Op::Append, nullptr, {}, {{"K1", 2}, {"K2", 1}, {"AD", "c"}},
         {{"C", {"1:1:c11", "1:2:c12", "2:1:c"}}}},
        {"composite delete", composite, Op::Delete, "K2", 1, {}, {{"C", {"1:2:c12"}}}},
        {"partial key edit", partialKey, Op::Edit, "K1", 1, {{"AD", "yeni"}}, {}, {}, counted},
        {"partial key delete", partialKey, Op::Delete, "K1", 1, {}, {}, {}, counted},
        // A table without row ids on SQLite (a plain one elsewhere).
        {"without rowid append", withoutRowid, Op::Append, nullptr, {}, {{"ID", 2}, {"AD", "w2"}},
         {{"W", {"1:w1", "2:w2"}}}},
        {"without rowid edit", withoutRowid, Op::Edit, "ID", 1, {{"AD", "yeni"}}, {{"W", {"1:yeni"}}}},
        {"without rowid delete", withoutRowid, Op::Delete, "ID", 1, {}, {{"W", QStringList()}}},
    };
}

// Added to the steps only on the SQLite backends. Both steps expect a refusal, since after is
// empty.
QList<Step> CompoundSteps()
{
    // Firebird 3 knows UNION only.
    return {
        {"intersect edit", "SELECT ID, AD FROM %T INTERSECT SELECT ID, AD FROM %T WHERE ID = 1", Op::Edit, "ID", 1,
         {{"AD", "yeni"}}, {}},
        {"except delete", "SELECT ID, AD FROM %T EXCEPT SELECT ID, AD FROM %T WHERE ID = 2", Op::Delete, "ID", 1,
         {}, {}},
    };
}
// clang-format on

TEST_P(DbWriteSurfaceFirebird, EachWriteChangesItsOwnRowOrNothing)
{
    QList<Step> steps = Steps();
    // Compound steps run on the SQLite backends only; the other backends skip them.
    if (IsSQLite(B()))
        steps << CompoundSteps();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Refilled before every step, so each step's expectation is measured against the same
        // rows.
        Fill();
        const std::map<QString, QStringList> before = Snapshot();
        if (GetParam().programTransaction)
            connection.StartTransaction();
        const QString error = Run(step);
        // A step is refused when after is empty or its backend is listed in refusedOn. For
        // example, "view edit" names T but is refused on SQLite and Odbc.
        const bool refused = step.after.empty() || step.refusedOn.contains(B());
        // On success the error must be empty. On refusal it must be non-empty, and when says is
        // given it must contain that text.
        if (!refused)
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else if (!step.says)
            EXPECT_FALSE(error.isEmpty()) << "written";
        else
            EXPECT_TRUE(error.contains(step.says)) << error.toStdString();
        // Committing even after a refusal makes anything the failed write left in the transaction
        // visible to other.
        if (GetParam().programTransaction) {
            // Nothing a refused write did may be left for the program's commit.
            connection.Commit();
        }
        // Only the tables named in after may differ from before. After a refusal every table must
        // match before.
        std::map<QString, QStringList> expected = before;
        if (!refused)
            for (const auto& [table, rows] : step.after)
                expected[table] = rows;
        const std::map<QString, QStringList> now = Snapshot();
        // Rows are joined into one string so a mismatch prints whole tables, with the error of the
        // step.
        for (const QString& t : kTables)
            EXPECT_EQ(now.at(t).join(" | ").toStdString(), expected.at(t).join(" | ").toStdString())
                << qPrintable(t) << " after: " << error.toStdString();
    }
}

// Only a plain column of the list has an origin: sort lines and filters built from a subselect's
// would name another column. A list of several SELECTs says why it takes no change.
TEST_P(DbWriteSurfaceFirebird, OriginsAndRefusalsNameWhatTheListReads)
{
    Fill();
    TADQuery q;
    q.SetConnection(&connection);
    // ILKAD comes from a subselect and has no table column of the row behind it.
    q.SQL.SetText(Sql("SELECT A.ID, A.AD, (SELECT A.AD FROM %T A WHERE A.ID = 1) AS ILKAD FROM %T A ORDER BY A.ID"));
    q.Open();
    // Origins carry the list's alias, not the table name.
    EXPECT_EQ(q.FieldByName("ID")->Origin, "A.ID");
    EXPECT_EQ(q.FieldByName("AD")->Origin, "A.AD");
    // An empty origin keeps sort lines and filters from naming a column the list does not read.
    EXPECT_EQ(q.FieldByName("ILKAD")->Origin, "");
    q.Close();

    q.SQL.SetText(Sql("SELECT ID, AD FROM %T WHERE ID > 100 UNION ALL SELECT ID, AD FROM %S ORDER BY 1"));
    q.Open();
    // A column fed by two SELECTs has no single origin.
    EXPECT_EQ(q.FieldByName("AD")->Origin, "");
    // S's row 1 exists, so failing to find it would make the check below meaningless.
    ASSERT_TRUE(q.Locate("ID", 1));
    try {
        q.Delete();
        FAIL() << "deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("joined from several SELECTs")) << e.Message().toStdString();
    }
}

// Every backend, each with and without a program transaction: eight runs of each test.
INSTANTIATE_TEST_SUITE_P(Backends, DbWriteSurfaceFirebird,
                         ::testing::Values(Surface{Backend::Firebird3, false}, Surface{Backend::Firebird3, true},
                                           Surface{Backend::Firebird1, false}, Surface{Backend::Firebird1, true},
                                           Surface{Backend::SQLite, false}, Surface{Backend::SQLite, true},
                                           Surface{Backend::Odbc, false}, Surface{Backend::Odbc, true}),
                         SurfaceName);

// SQLite keeps values more loosely than their columns declare; a row without key is found again by
// the values as they were read, and a row whose key SQLite gave is read back with it.
struct DbWriteStoredForms : ::testing::TestWithParam<Backend> {
    // Each test gets a fresh directory and so a fresh forms.db, shared by both connections.
    QTemporaryDir dir;
    TADConnection connection;
    TADConnection other;

    void Connect(TADConnection& c)
    {
        if (GetParam() == Backend::SQLite) {
            c.SetDriverName("SQLite");
            c.Params << "Database=" + dir.filePath("forms.db");
        } else {
            c.SetDriverName("ODBC");
            c.Params << "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("forms.db");
        }
        c.Open();
    }
    void SetUp() override
    {
        Connect(connection);
        Connect(other);
    }
    QStringList Stored(const QString& select) { return StoredRows(other, select); }
};

TEST_P(DbWriteStoredForms, KeylessRowIsFoundByTheValuesAsRead)
{
    // KV has no key, so a change must find its row by comparing every column it read.
    connection.ExecSQL("CREATE TABLE KV (AD VARCHAR(20), TS TIMESTAMP, N NUMERIC(10,2), B NUMERIC(18,4), D DOUBLE)");
    // A timestamp without milliseconds, float noise in a NUMERIC, more digits than a double holds.
    connection.ExecSQL("INSERT INTO KV VALUES ('a', '2024-01-01 12:34:56', 0.1 + 0.2, 12345678901234.5678, 0.1 + 0.2)");
    connection.ExecSQL("INSERT INTO KV VALUES ('b', '2024-01-02 00:00:00', 1.5, 1, 2.5)");
    // Each pass edits row 'a' through a list reading only AD and one other column. The UPDATE at
    // the loop's end restores 'a' for the next pass.
    for (const char* column : {"TS", "N", "B", "D"}) {
        SCOPED_TRACE(column);
        TADQuery q;
        q.SetConnection(&connection);
        // Each column alone beside the one edited, so that each must match by itself.
        q.SQL.SetText(QString("SELECT AD, %1 FROM KV ORDER BY AD").arg(column));
        q.Open();
        ASSERT_TRUE(q.Locate("AD", "a"));
        q.Edit();
        q.FieldByName("AD")->SetAsString("z");
        EXPECT_NO_THROW(q.Post());
        // "z" in place of "a" shows that exactly the intended row matched, with no second row and
        // no failed match.
        EXPECT_EQ(Stored("SELECT AD FROM KV ORDER BY AD"), QStringList({"b", "z"}));
        connection.ExecSQL("UPDATE KV SET AD = 'a' WHERE AD = 'z'");
    }
    TADQuery q;
    q.SetConnection(&connection);
    // All columns at once, so every value must match in the same WHERE.
    q.SQL.SetText("SELECT AD, TS, N, B, D FROM KV ORDER BY AD");
    q.Open();
    // With no Locate, Delete acts on the first row, 'a' under this ORDER BY.
    q.Delete();
    EXPECT_EQ(Stored("SELECT AD FROM KV"), QStringList({"b"}));
}

TEST_P(DbWriteStoredForms, KeyTheServerGaveIsReadBack)
{
    // In SQLite an INTEGER PRIMARY KEY stands for the rowid, so a row appended without an ID gets
    // the next one.
    connection.ExecSQL("CREATE TABLE KI (ID INTEGER PRIMARY KEY, AD VARCHAR(20))");
    connection.ExecSQL("INSERT INTO KI (ID, AD) VALUES (5, 'bes')");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText("SELECT ID, AD FROM KI ORDER BY ID");
    q.Open();
    // ID is left unset, so SQLite picks it: 6, one past the 5 already stored.
    q.Append();
    q.FieldByName("AD")->SetAsString("yeni");
    q.Post();
    // The key must be read back into the row after Post.
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 6);
    // This edit can find its row only through the ID that was read back.
    q.Edit();
    q.FieldByName("AD")->SetAsString("yine");
    EXPECT_NO_THROW(q.Post());
    EXPECT_EQ(Stored("SELECT ID, AD FROM KI ORDER BY ID"), QStringList({"5:bes", "6:yine"}));
}

// Only the two SQLite backends, since the test covers SQLite's loose storage of values.
INSTANTIATE_TEST_SUITE_P(Backends, DbWriteStoredForms, ::testing::Values(Backend::SQLite, Backend::Odbc),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param == Backend::SQLite ? "SQLite" : "Odbc");
                         });

}  // namespace
