// The SQL texts of the statement runners, both dialects, as text.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/Params.h"
#include "platform/db/SqlLiterals.h"
#include "text/SqlDialect.h"
#include "text/SqlText.h"

constexpr TDatabaseType FB = TDatabaseType::dbtFirebird;
constexpr TDatabaseType MS = TDatabaseType::dbtSQLServer;

namespace {

// QueryMathAyarlaBase edits the list in place, so the lines are copied into a TStringList first
// and read back after the call.
QStringList Prepared(const QStringList& lines, TDatabaseType dialect)
{
    platform::TStringList list(lines);
    kv::QueryMathAyarlaBase(list, dialect);
    return list.Lines();
}

}  // namespace

TEST(SqlText, WhatIsOpenedAndWhatIsExecuted)
{
    struct Case {
        const char* sql;
        bool rows;
    };
    // The first keyword decides, after leading blanks and comments are skipped, in either case.
    // SELECT and WITH return rows, and RETURNING makes an UPDATE return rows. Words inside
    // literals or subqueries do not count.
    const Case cases[] = {
        {" SELECT 1 FROM RDB$DATABASE", true},
        {"/* note */\r\n  select * from T", true},
        {"WITH X AS (SELECT 1 A FROM RDB$DATABASE) SELECT A FROM X", true},
        {"UPDATE X SET A=1", false},
        {"  update X set A='select'", false},
        {"-- select\nDELETE FROM T WHERE A IN (SELECT A FROM U)", false},
        {"insert into T (A) select A from U", false},
        {"UPDATE T SET A=A+1 WHERE ID=1 RETURNING A", true},
        {"EXECUTE PROCEDURE P", false},
        {"DROP TABLE T", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SQLSatirDondurur(c.sql), c.rows) << c.sql;
}

TEST(SqlText, ListQueriesPreparedForAnAggregate)
{
    struct Case {
        TDatabaseType dialect;
        QStringList lines, expected;
    };
    // A row limit in the outer query wraps the whole list, order included, as the derived table
    // MTH. Without a limit, the lines from the ORDER BY onward are dropped. In the grouped case
    // the GROUP BY line goes too, as do order continuation lines such as "  DESC". Names such as
    // DESCRIPTION, DESC_TEXT and FIRSTNAME are not taken as keywords.
    const Case cases[] = {
        {FB,
         {"SELECT FIRST 10 * FROM T", "ORDER BY A"},
         {"SELECT * FROM ", "( ", "SELECT FIRST 10 * FROM T", "ORDER BY A", ") MTH"}},
        {FB, {"SELECT * FROM T", "ROWS 5"}, {"SELECT * FROM ", "( ", "SELECT * FROM T", "ROWS 5", ") MTH"}},
        {MS,
         {"SELECT TOP 3 A FROM T", "ORDER BY A"},
         {"SELECT * FROM ", "( ", "SELECT TOP 3 A FROM T", "ORDER BY A", ") MTH"}},
        // TOP limits nothing on Firebird, FIRST nothing on SQL Server.
        {MS, {"SELECT FIRSTNAME FROM T", "ORDER BY FIRSTNAME"}, {"SELECT FIRSTNAME FROM T"}},
        {FB, {"SELECT * FROM T", "WHERE A=1", "ORDER BY A DESC"}, {"SELECT * FROM T", "WHERE A=1"}},
        {FB,
         {"SELECT A,", "  DESCRIPTION", "FROM T", "GROUP BY A, DESCRIPTION", "ORDER BY  A DESC, B"},
         {"SELECT A,", "  DESCRIPTION", "FROM T"}},
        // Only the outer query's order and limits count; literals and comments are text.
        {FB,
         {"SELECT A FROM T WHERE A IN (SELECT FIRST 1 B FROM U ORDER BY B DESC)", "ORDER BY A"},
         {"SELECT A FROM T WHERE A IN (SELECT FIRST 1 B FROM U ORDER BY B DESC)"}},
        {FB,
         {"SELECT 'FIRST ' AS X, DESC_TEXT FROM T -- ROWS ", "ORDER BY A NULLS FIRST"},
         {"SELECT 'FIRST ' AS X, DESC_TEXT FROM T -- ROWS "}},
        {FB, {"SELECT A FROM T", "order by A", "  DESC"}, {"SELECT A FROM T"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prepared(c.lines, c.dialect), c.expected) << qPrintable(c.lines.join(" / "));

    platform::TStringList list(QStringList{"SELECT * FROM T", "ORDER BY A"});
    // The call also returns text, here equal to the single line left.
    EXPECT_EQ(kv::QueryMathAyarlaBase(list, FB), "SELECT * FROM T");
    EXPECT_TRUE(kv::IsSQLFirst("SELECT FIRST 1 A FROM T"));
    EXPECT_TRUE(kv::IsSQLFirst("SELECT TOP 1 A FROM T"));
    // A FIRST inside a literal or a subquery is no limit of the outer query.
    EXPECT_FALSE(kv::IsSQLFirst("SELECT 'FIRST ' FROM T WHERE X IN (SELECT FIRST 1 Y FROM U)"));
}

TEST(SqlText, CountsOfListQueries)
{
    struct Case {
        QStringList lines;
        QString afterFrom;
        QStringList expected;
    };
    // These cases show three results. A plain list has its first line rebuilt as SELECT
    // COUNT(expr) FROM afterFrom, with the order dropped. A limited list is wrapped as MTH. A
    // derived table in the FROM is wrapped as CNT, spelled "COUNT (*)". An empty list becomes the
    // single count line.
    const Case cases[] = {
        {{"SELECT A, B FROM T", "WHERE A=:A", "ORDER BY A DESC"}, "T", {"SELECT COUNT(*) FROM T", "WHERE A=:A"}},
        {{"SELECT FIRST 5 A FROM T", "ORDER BY A"},
         "T",
         {"SELECT COUNT(*) FROM ", "( ", "SELECT FIRST 5 A FROM T", "ORDER BY A", ") MTH"}},
        {{"SELECT X.A FROM (SELECT A FROM T) X", "ORDER BY A"},
         "(SELECT A FROM T) X",
         {"SELECT COUNT (*) FROM (", "SELECT X.A FROM (SELECT A FROM T) X", ") CNT"}},
        {{}, "T", {"SELECT COUNT(*) FROM T"}},
    };
    for (const Case& c : cases) {
        platform::TStringList list(c.lines);
        kv::SayimSQLHazirla(list, c.afterFrom, "*", FB);
        EXPECT_EQ(list.Lines(), c.expected) << qPrintable(c.lines.join(" / "));
    }

    // Every column of the derived table named once; the names a list gives are kept.
    struct Wrapped {
        QString list, countExpr;
        QStringList expected;
    };
    // Worked aliases: B.ID gets C2 because its name ID is already taken by A.ID. MAX(N) takes N,
    // while MIN(N) after it gets C3 from its 1-based position. COUNT(*) gets C5. CASE and "N IS
    // NULL" get C2 and C3, and the list's own C1 is kept.
    const Wrapped wrapped[] = {
        {"SELECT A.ID, B.ID, A.ID AS K, 1 K FROM T A JOIN T B ON B.P = A.ID GROUP BY A.ID, B.ID",
         "*",
         {"SELECT COUNT (*) FROM (",
          "SELECT A.ID, B.ID AS C2, A.ID AS K, 1 C4 FROM T A JOIN T B ON B.P = A.ID GROUP BY A.ID, B.ID", ") CNT"}},
        {"SELECT G, MAX(N), MIN(N), SUM(T.N) S, COUNT(*) FROM T GROUP BY G",
         "*",
         {"SELECT COUNT (*) FROM (",
          "SELECT G, MAX(N) AS N, MIN(N) AS C3, SUM(T.N) S, COUNT(*) AS C5 FROM T GROUP BY G", ") CNT"}},
        {"SELECT DISTINCT T.*, CASE WHEN N > 5 THEN 1 ELSE 0 END, N IS NULL, C1 FROM T",
         "*",
         {"SELECT COUNT (*) FROM (",
          "SELECT DISTINCT T.*, CASE WHEN N > 5 THEN 1 ELSE 0 END AS C2, N IS NULL AS C3, C1 FROM T", ") CNT"}},
        // A limit keeps the order that picks its rows; "NULLS FIRST" is no limit.
        {"SELECT FIRST (:K) SKIP 2 G, SUM(N) FROM T GROUP BY G\nORDER BY 2 DESC",
         "*",
         {"SELECT COUNT(*) FROM ", "( ", "SELECT FIRST (:K) SKIP 2 G, SUM(N) AS N FROM T GROUP BY G", "ORDER BY 2 DESC",
          ") MTH"}},
        {"SELECT G, SUM(N) FROM T GROUP BY G ORDER BY 2 NULLS FIRST",
         "DISTINCT G",
         {"SELECT COUNT (DISTINCT G) FROM (", "SELECT G, SUM(N) AS N FROM T GROUP BY G", ") CNT"}},
        // The WITH goes in front; comments before it go, those inside stay.
        {"-- list\nWITH RECURSIVE R (K) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT K + 1 FROM R WHERE K < 3)\n"
         "SELECT K, K * 2 /* ORDER BY */ FROM R ORDER BY K",
         "R.K",
         {"WITH RECURSIVE R (K) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT K + 1 FROM R WHERE K < 3)",
          "SELECT COUNT (R.K) FROM (", "SELECT K, K * 2 AS C2 /* ORDER BY */ FROM R", ") R"}},
    };
    for (const Wrapped& c : wrapped) {
        platform::TStringList list;
        // SetText splits at the line breaks, so the "\n" in these texts decides which parts count
        // as separate lines.
        list.SetText(c.list);
        kv::SayimSQLHazirla(list, "T", c.countExpr, FB);
        EXPECT_EQ(list.Lines(), c.expected) << qPrintable(list.Text());
    }
    // A plain list keeps its lines, an order over several lines goes whole; line 0 is rebuilt only
    // where it holds the SELECT and its FROM.
    platform::TStringList plain(QStringList{"SELECT A, B FROM T", "WHERE B = 'ORDER BY'", "ORDER BY A,", "  B DESC"});
    // The literal 'ORDER BY' stays, and the order's continuation line "  B DESC" goes with it.
    kv::SayimSQLHazirla(plain, "T", "*", FB);
    EXPECT_EQ(plain.Lines(), QStringList({"SELECT COUNT(*) FROM T", "WHERE B = 'ORDER BY'"}));
    // The SELECT and its FROM sit on different lines, so the list is wrapped as CNT instead of
    // rebuilt.
    platform::TStringList split(QStringList{"SELECT A,", "  B", "FROM T", "ORDER BY A"});
    kv::SayimSQLHazirla(split, "T", "*", FB);
    EXPECT_EQ(split.Lines(), QStringList({"SELECT COUNT (*) FROM (", "SELECT A,", "  B", "FROM T", ") CNT"}));

    // Sums: the first line's columns over the list, the derived table named as they qualify them.
    platform::TStringList sum(QStringList{"SELECT D.G, D.N FROM (SELECT G, N FROM T WHERE N < 5) D"});
    // The select part of the sum text, up to its FROM, is put over the list. The derived table is
    // named D because the sum columns are qualified with D., and the extra WHERE follows the
    // wrapper.
    kv::ToplamSQLHazirla(sum, "SELECT SUM(D.N), MAX(D.N) FROM T", "WHERE D.N > 1", FB);
    EXPECT_EQ(sum.Lines(),
              QStringList({"SELECT SUM(D.N), MAX(D.N) FROM (",
                           "SELECT D.G, D.N FROM (SELECT G, N FROM T WHERE N < 5) D", ") D", "WHERE D.N > 1"}));
    platform::TStringList plainSum(QStringList{"SELECT ID, N FROM T", "ORDER BY ID DESC"});
    // A plain list has its first line replaced by the sum text and its order dropped. An empty
    // condition adds no line.
    kv::ToplamSQLHazirla(plainSum, "SELECT SUM(N) FROM T", "", FB);
    EXPECT_EQ(plainSum.Lines(), QStringList({"SELECT SUM(N) FROM T"}));

    // WHERE is added unless the condition already starts with that word, in any case and possibly
    // after a comment. "WHEREVER" is another word, so it gets a WHERE. An empty condition leaves a
    // trailing space.
    EXPECT_EQ(kv::KayitSayisiSQL("T", "*", "A=1"), "SELECT COUNT(*) FROM T WHERE A=1");
    EXPECT_EQ(kv::KayitSayisiSQL("T", "*", "where A=1"), "SELECT COUNT(*) FROM T where A=1");
    EXPECT_EQ(kv::KayitSayisiSQL("T", "*", " /* x */ WHERE A=1"), "SELECT COUNT(*) FROM T  /* x */ WHERE A=1");
    EXPECT_EQ(kv::KayitSayisiSQL("T", "*", "WHEREVER=1"), "SELECT COUNT(*) FROM T WHERE WHEREVER=1");
    EXPECT_EQ(kv::KayitSayisiSQL("T", "DISTINCT A", ""), "SELECT COUNT(DISTINCT A) FROM T ");
}

TEST(SqlText, StatementsPerDialect)
{
    // Firebird reads the generator through a select from RDB$DATABASE. SQL Server calls a
    // procedure with an output variable and selects that variable.
    EXPECT_EQ(kv::NewKoduSQL("GEN_T", 1, FB), "SELECT GEN_ID(GEN_T, 1) FROM RDB$DATABASE");
    EXPECT_EQ(kv::NewKoduSQL("GEN_T", 5, MS),
              "DECLARE @GEN_VALUE2 BIGINT EXECUTE SP_GEN_ID @GEN_NAME='GEN_T',@INCREMENT=5,"
              "@GEN_VALUE=@GEN_VALUE2 OUTPUT SELECT @GEN_VALUE2");
    // The generator name must be one plain identifier in both dialects. Empty text, spaces, a
    // leading digit, a quote or appended SQL throw EConvertError.
    for (const char* bad : {"", "GEN_T, 1) FROM RDB$DATABASE; --", "GEN T", "1GEN", "GEN_T'"})
        for (TDatabaseType d : {FB, MS})
            EXPECT_THROW(kv::NewKoduSQL(bad, 1, d), platform::EConvertError) << bad;

    // The lock goes after the WHERE on Firebird but is a table hint before the WHERE on SQL
    // Server.
    EXPECT_EQ(kv::KayitKilitSQL("STOK", "ADET", "ID", 42, FB), "SELECT ADET FROM STOK WHERE ID=42 WITH LOCK");
    EXPECT_EQ(kv::KayitKilitSQL("STOK", "ADET", "ID", 42, MS),
              "SELECT ADET FROM STOK WITH (UPDLOCK, ROWLOCK) WHERE ID=42");
    EXPECT_THROW(kv::KayitKilitSQL("STOK WHERE 1=1 --", "ADET", "ID", 1, FB), platform::EConvertError);

    // On SQL Server each user's temporary table has its own _id suffix and is dropped whole. On
    // Firebird the users share one table, and only the user's rows are deleted.
    EXPECT_EQ(kv::GetTableSuffix(42, MS), "_42");
    EXPECT_EQ(kv::GetTableSuffix(42, FB), "");
    EXPECT_EQ(kv::EmptyTempTableSQL("PTMP_RAPOR", 42, FB), "DELETE FROM PTMP_RAPOR WHERE USERID=42");
    EXPECT_EQ(kv::EmptyTempTableSQL("PTMP_RAPOR", 42, MS), "DROP TABLE PTMP_RAPOR_42");
    EXPECT_THROW(kv::EmptyTempTableSQL("T; DROP TABLE U", 1, FB), platform::EConvertError);

    // The quote in the value is doubled inside the literal. Only Firebird needs FROM RDB$DATABASE.
    EXPECT_EQ(kv::EnDeCryptSQL("O'Brien", 3, FB), "SELECT ENDECRYPT('O''Brien',3) FROM RDB$DATABASE");
    EXPECT_EQ(kv::EnDeCryptSQL("x", 3, MS), "SELECT ENDECRYPT('x',3)");
    // Through the translation, as the query component sends it to SQL Server.
    EXPECT_EQ(ConvertSQLDialect("MSSQL", kv::EnDeCryptSQL("x", 3, MS)), "SELECT dbo.ENDECRYPT1('x',3)");
}

TEST(SqlText, AliasesAreWholeNames)
{
    struct Case {
        QString text;
        QStringList oldAliases, newAliases;
        TDatabaseType dialect;
        QString expected;
    };
    // Only "alias." references that match a whole name change, in any case. Literals, comments,
    // quoted names, and longer names such as AA or BA stay. On SQL Server, PTMP_ tables also
    // become ## tables, while the declared alias P itself is left.
    const Case cases[] = {
        {"A.X, AA.Y, BA.Z", {"A"}, {"B"}, FB, "B.X, AA.Y, BA.Z"},
        {"a.X, 'A.X', \"A\".X -- A.X", {"A"}, {"B"}, FB, "B.X, 'A.X', \"A\".X -- A.X"},
        // One pass: A becomes B and B becomes C, never A into C.
        {"A.X + B.Y", {"A", "B"}, {"B", "C"}, FB, "B.X + C.Y"},
        {"SELECT * FROM PTMP_RAPOR P WHERE P.ID=1", {"P"}, {"R"}, MS, "SELECT * FROM ##RAPOR P WHERE R.ID=1"},
        {"SELECT * FROM PTMP_RAPOR", {}, {}, FB, "SELECT * FROM PTMP_RAPOR"},
        {"SELECT 'PTMP_X' FROM T", {}, {}, MS, "SELECT 'PTMP_X' FROM T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::AliasReplaceStr(c.text, c.oldAliases, c.newAliases, c.dialect), c.expected) << qPrintable(c.text);
    // Alias lists of different lengths throw, as does a new alias that is not a plain identifier.
    EXPECT_THROW(kv::AliasReplaceStr("A.X", {"A", "B"}, {"C"}, FB), platform::EConvertError);
    EXPECT_THROW(kv::AliasReplaceStr("A.X", {"A"}, {"C.X; DROP"}, FB), platform::EConvertError);
}

TEST(SqlText, ScriptLinesForEachDialect)
{
    platform::TStringList first(QStringList{"INSERT INTO T (A) VALUES (1)", "UPDATE T SET A=2"});
    platform::TStringList second(QStringList{"DELETE FROM PTMP_X", "SELECT FIRST 1 A FROM T"});
    // On Firebird each line gets the terminator appended, and the lists follow each other in the
    // order given.
    EXPECT_EQ(kv::SkriptSatirlari({&first, &second}, ";", "IB", FB),
              QStringList({"INSERT INTO T (A) VALUES (1);", "UPDATE T SET A=2;", "DELETE FROM PTMP_X;",
                           "SELECT FIRST 1 A FROM T;"}));
    // The SQL Server script starts with SET NOCOUNT ON, and each line goes through the dialect
    // translation for tables and limits.
    const QStringList ms = kv::SkriptSatirlari({&first, &second}, ";", "MSSQL", MS);
    ASSERT_GE(ms.size(), 2);
    EXPECT_EQ(ms.first(), "SET NOCOUNT ON;");
    EXPECT_TRUE(ms.contains("DELETE FROM ##X;")) << qPrintable(ms.join('|'));
    EXPECT_TRUE(ms.contains("SELECT TOP 1 A FROM T;")) << qPrintable(ms.join('|'));

    platform::TStringList gen(QStringList{"INSERT INTO T (ID) VALUES (GEN_ID(GEN_T,1))"});
    // A GEN_ID call is split out: the procedure call fills @GEN_VALUE2, and the INSERT then uses
    // that variable.
    const QStringList withGenerator = kv::SkriptSatirlari({&gen}, ";", "MSSQL", MS);
    EXPECT_TRUE(withGenerator.contains("EXECUTE SP_GEN_ID @GEN_NAME=GEN_T,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE2 OUTPUT"))
        << qPrintable(withGenerator.join('|'));
    EXPECT_TRUE(withGenerator.contains("INSERT INTO T (ID) VALUES (@GEN_VALUE2);"))
        << qPrintable(withGenerator.join('|'));
}

TEST(SqlText, DumpsNeverShowPasswords)
{
    // The literal after PASSWORD is masked whole, including its doubled quote. SIFRE and a name
    // ending in PAROLA are masked too, while AD keeps its value.
    EXPECT_EQ(kv::SifreleriGizle("CREATE USER ALI PASSWORD 'gizli'; ALTER USER ALI PASSWORD 'x''y'"),
              "CREATE USER ALI PASSWORD '******'; ALTER USER ALI PASSWORD '******'");
    EXPECT_EQ(kv::SifreleriGizle("UPDATE K SET SIFRE = 'abc', AD='Ali' WHERE KULLANICI_PAROLA='p'"),
              "UPDATE K SET SIFRE = '******', AD='Ali' WHERE KULLANICI_PAROLA='******'");
    // The word PASSWORD inside a literal triggers nothing.
    EXPECT_EQ(kv::SifreleriGizle("SELECT 'PASSWORD' FROM T"), "SELECT 'PASSWORD' FROM T");
    // A value written in pieces, and values of an INSERT, which stand apart from their names.
    EXPECT_EQ(kv::SifreleriGizle("UPDATE K SET SIFRE=" + kv::SQLValueQuoted("ab#003cd") + " WHERE ID=1"),
              "UPDATE K SET SIFRE='******' WHERE ID=1");
    // INSERT values are matched to columns by position, through the qualified table name and the
    // quoted column name. A concatenated value collapses into one mask, and a number is masked
    // without quotes. INSERT ... SELECT is left as it is.
    EXPECT_EQ(kv::SifreleriGizle("INSERT INTO S.K(AD,\"SIFRE\",N) VALUES('ali', 'gizli' || 'ek',COALESCE(1,2));"
                                 "INSERT INTO K (PWD, AD) VALUES (12345, 'x');INSERT INTO K(SIFRE) SELECT AD FROM U"),
              "INSERT INTO S.K(AD,\"SIFRE\",N) VALUES('ali', '******',COALESCE(1,2));"
              "INSERT INTO K (PWD, AD) VALUES (******, 'x');INSERT INTO K(SIFRE) SELECT AD FROM U");

    TParams params;
    params.SetNames({"ID", "SIFRE", "ID2"});
    params.ParamByName("ID")->SetValue(7);
    params.ParamByName("SIFRE")->SetValue("gizli");
    params.ParamByName("ID2")->SetValue(8);
    // Parameters are matched by whole name, so :ID does not replace the start of :ID2. The SIFRE
    // value is masked, ':ID' inside a literal stays, and the unknown :Y is left as it is.
    EXPECT_EQ(kv::ParametreDegerleriyle(
                  "SELECT * FROM T WHERE ID=:ID AND ID2=:ID2 AND SIFRE=:SIFRE AND X=':ID' AND Y=:Y", params),
              "SELECT * FROM T WHERE ID=7 AND ID2=8 AND SIFRE=****** AND X=':ID' AND Y=:Y");
    // A block's own variables are no parameters: only its header takes the values.
    EXPECT_EQ(kv::ParametreDegerleriyle("EXECUTE BLOCK (A INT = :ID) AS BEGIN UPDATE T SET B = :ID; END", params),
              "EXECUTE BLOCK (A INT = 7) AS BEGIN UPDATE T SET B = :ID; END");
}
