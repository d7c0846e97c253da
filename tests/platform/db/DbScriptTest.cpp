// Parameters of a statement, scripts of several commands, and the single-statement object.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include "platform/db/IBSQL.h"
#include "platform/db/Params.h"
#include "platform/db/Script.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

// Each case gives the input SQL, the text ParseParams should return with every parameter turned
// into "?", and the names in order of appearance. A repeated name is listed each time. "::" casts,
// "T:A" and names inside literals, quoted identifiers or comments are not parameters, and an
// unclosed literal yields none.
TEST(DbParams, NamesOutsideLiteralsAndComments)
{
    struct {
        const char* sql;
        const char* parsed;
        QStringList names;
    } cases[] = {
        // A line comment ends at a lone CR as well.
        {"SELECT A -- note\r FROM T WHERE ID = :ID", "SELECT A -- note\r FROM T WHERE ID = ?", {"ID"}},
        {"WHERE A = ':X' AND B = 'it''s :Y' AND C = :Z /* :W */",
         "WHERE A = ':X' AND B = 'it''s :Y' AND C = ? /* :W */",
         {"Z"}},
        {"-- Ali'nin :A\nWHERE B=:B AND C=:B", "-- Ali'nin :A\nWHERE B=? AND C=?", {"B", "B"}},
        {"X::INT, T:A, \":Q\", :İL", "X::INT, T:A, \":Q\", ?", {"İL"}},
        {"WHERE A = 'open :X", "WHERE A = 'open :X", {}},
        // A PSQL block's body names its own variables; its header takes parameters.
        {"execute block (P INTEGER = :P) returns (R INTEGER) as declare X integer; begin X = :P; R = :X; end",
         "execute block (P INTEGER = ?) returns (R INTEGER) as declare X integer; begin X = :P; R = :X; end",
         {"P"}},
        {"CREATE OR ALTER PROCEDURE SP (A INTEGER) AS BEGIN UPDATE T SET B = :A; END",
         "CREATE OR ALTER PROCEDURE SP (A INTEGER) AS BEGIN UPDATE T SET B = :A; END",
         {}},
        {"SELECT A AS B FROM T WHERE C = :C AND D = :D", "SELECT A AS B FROM T WHERE C = ? AND D = ?", {"C", "D"}},
        {"SELECT BLOCK AS X FROM T WHERE C = :C", "SELECT BLOCK AS X FROM T WHERE C = ?", {"C"}},
    };
    for (const auto& c : cases) {
        // The expected texts are decoded from UTF-8 because one case has the non-ASCII name İL.
        const platform::db::ParsedSql parsed = platform::db::ParseParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.sql, QString::fromUtf8(c.parsed)) << c.sql;
        EXPECT_EQ(parsed.names, c.names) << c.sql;
    }
}

// Each preset DataType is tried, ftUnknown included. AsDateTime must equal the plain conversion of
// the value last set, so under ftDate a date-time keeps its time part.
TEST(DbParams, DateValueReadsBackWhateverTheTypeSetBefore)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(10, 20, 30));
    for (TFieldType type : {ftUnknown, ftDateTime, ftDate, ftTimeStamp}) {
        TParam p("D");
        p.DataType = type;
        p.SetValue(when);
        EXPECT_DOUBLE_EQ(p.AsDateTime(), platform::QDateTimeToDateTime(when)) << int(type);
        p.SetValue(when.date());
        EXPECT_DOUBLE_EQ(p.AsDateTime(), platform::QDateToDateTime(when.date())) << int(type);
    }
}

TEST(DbScript, SplitsAtTerminatorsOutsideQuotesAndComments)
{
    // A line comment ends at a lone CR: the ";" after it ends the command.
    EXPECT_EQ(TADScript::SplitCommands("SELECT 1 FROM T -- c\r; SELECT 2 FROM T;"),
              QStringList({"SELECT 1 FROM T -- c", "SELECT 2 FROM T"}));
    // Semicolons inside single quotes (with a doubled quote), block comments and double-quoted
    // names do not split, and the terminator itself is dropped.
    EXPECT_EQ(TADScript::SplitCommands("A 'it''s; ok';B /* ; \r */;\"x;\";"),
              QStringList({"A 'it''s; ok'", "B /* ; \r */", "\"x;\""}));
    // A line comment before a command stays with that command. The lone ";" gives no empty
    // command, and the unterminated trailing "  C" is kept, trimmed.
    EXPECT_EQ(TADScript::SplitCommands("A 'x;y';\r\n-- c;d\r\nB \"p;q\" /* ; */;\r\n;  C"),
              QStringList({"A 'x;y'", "-- c;d\r\nB \"p;q\" /* ; */", "C"}));
    // SET TERM lines are consumed and change the terminator, so the procedure body's semicolons
    // stay inside one command until "^".
    EXPECT_EQ(TADScript::SplitCommands("SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X; Y; END^\nSET TERM ; ^\nZ;"),
              QStringList({"CREATE PROCEDURE P AS BEGIN X; Y; END", "Z"}));
    // Lowercase "set term", a two-character terminator and CR-only line ends work too. The comment
    // before the first SET TERM goes out with it.
    EXPECT_EQ(TADScript::SplitCommands("-- body\rset term !! ;\rEXECUTE BLOCK AS BEGIN A; END!!\rSET TERM ;!!\rB;C"),
              QStringList({"EXECUTE BLOCK AS BEGIN A; END", "B", "C"}));
}

// The third command fails on the missing table NOPE. BreakOnError stops the script there, so the
// fourth insert never runs.
TEST(DbScript, ErrorsGoToTheHandlerAndStopTheScript)
{
    QTemporaryDir dir;
    TADConnection c;
    c.SetDriverName("SQLite");
    c.Params << "Database=" + dir.filePath("s.db");
    TADScript script;
    script.SetConnection(&c);
    script.SQLScripts.Add()->SQL.SetText(
        "CREATE TABLE T (A INTEGER);\nINSERT INTO T VALUES (1);\nINSERT INTO NOPE VALUES (2);\n"
        "INSERT INTO T VALUES (3);");
    QStringList errors;
    // With a handler set, the error is reported to it and ExecuteAll returns false instead of
    // throwing.
    script.OnError = [&](QObject*, QObject*, EDatabaseError& e) { errors << e.Message(); };
    script.ScriptOptions.BreakOnError = true;
    EXPECT_FALSE(script.ExecuteAll());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("NOPE"));
    TIBSQL count;
    count.SetDatabase(&c);
    count.SQL.SetText("SELECT COUNT(*), MAX(A) FROM T");
    count.ExecQuery();
    EXPECT_EQ(count.FieldCount(), 2);
    // A count of 1 shows that only the first insert ran.
    EXPECT_EQ(count.Fields(0).AsLong(), 1);

    // With no handler the error propagates as EDatabaseError.
    script.OnError = nullptr;
    EXPECT_THROW(script.ExecuteAll(), EDatabaseError);
}

TEST(DbScriptFirebird, ProcedureScriptAndSingleValues)
{
    TIBDatabase db;
    testsupport::SetTestFirebird(db);
    // The procedure gets a name from a fresh UUID so runs against a shared server do not clash. It
    // is dropped at the end.
    const QString proc = "P_" + QUuid::createUuid().toString(QUuid::Id128).left(16).toUpper();
    TADScript script;
    script.SetConnection(&db);
    // SET TERM lets the body's "B = A * 2;" and "SUSPEND;" travel in the single CREATE PROCEDURE
    // command.
    script.SQLScripts.Add()->SQL.SetText(
        QStringLiteral(
            "SET TERM ^ ;\nCREATE PROCEDURE %1 (A INTEGER) RETURNS (B INTEGER) AS BEGIN B = A * 2; SUSPEND; END^\n"
            "SET TERM ; ^\n")
            .arg(proc));
    ASSERT_TRUE(script.ExecuteAll());
    TIBSQL sql;
    sql.SetDatabase(&db);
    sql.SetTransaction(db.DefaultTransaction());
    sql.SQL.SetText(QStringLiteral("SELECT B, CURRENT_DATE FROM %1(:A)").arg(proc));
    // The procedure doubles its input, so 21 must come back as 42.
    sql.Params().ParamByName("A")->SetAsInteger(21);
    sql.ExecQuery();
    EXPECT_EQ(sql.Fields(0).AsLong(), 42);
    EXPECT_EQ(sql.Fields(1).AsVariant().toDateTime().date(), QDate::currentDate());
    sql.Close();
    db.ExecSQL("DROP PROCEDURE " + proc);
}

}  // namespace
