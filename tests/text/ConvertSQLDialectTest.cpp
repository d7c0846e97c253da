/*
 * Tests ConvertSQLDialect, which rewrites a statement for the named driver, and the marker helpers
 * ExpandSQLMarkers, ExpandValueMarkers and KvRemoveMarkerSections. Most cases run through one
 * parameterised test: each Case gives the driver, the Unicode flag, the input and the exact
 * expected output. The cases are grouped in four suites. Separate tests check that a second
 * translation changes nothing, that a malformed generator prefix raises on one path only, marker
 * expansion alone, a large script, and the removal of marked sections.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/core/Exceptions.h"
#include "text/SqlDialect.h"

namespace {

// Sets the global Unicode flag for one case and restores the earlier value when the scope ends.
// Without the restore, a case with unicode true would change the output of the cases that run
// after it in the same process.
class ScopedUnicode {
public:
    explicit ScopedUnicode(bool on) : old_(UnicodeCeviri()) { SetUnicodeCeviri(on); }
    ~ScopedUnicode() { SetUnicodeCeviri(old_); }

private:
    bool old_;
};

// The driver is passed as given ("IB", "MSSQL", "SQLite"). With unicode on, the MSSQL path adds N
// before string literals and turns VARCHAR into NVARCHAR, so "CAST(X AS VARCHAR(10))" becomes
// "CAST(X AS NVARCHAR(10))". The expected text is compared exactly, including the "\r\n" line ends
// that the INSERT path emits.
struct Case {
    const char* driver;
    bool unicode;
    const char* given;
    const char* expected;
};

// googletest calls PrintTo to name a parameter, so a failure reads like "MSSQL+N: CAST(X AS
// VARCHAR(10))" instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.driver << (c.unicode ? "+N" : "") << ": " << c.given; }

class ConvertSQLDialectTable : public ::testing::TestWithParam<Case> {};

// The cases show the block markers. "!00n!Name(...)!00n" defines a block and keeps its text in
// place, and "#00n#Name#00n" pastes the block, even before its definition: "X #001#S#001
// !001!S(1)!001" gives "X (1) (1)". A reference with no definition leaves only the name ("IN S").
// A kind-002 block vanishes at both its definition and its reference.
TEST_P(ConvertSQLDialectTable, TranslatesAsGiven)
{
    const Case& c = GetParam();
    // The flag lives until the end of the test, so it covers the conversion and the comparison.
    ScopedUnicode flag(c.unicode);
    EXPECT_EQ(ConvertSQLDialect(QString::fromUtf8(c.driver), QString::fromUtf8(c.given)).toStdString(), c.expected);
}

// Shared by three cases. On IB the FIRST and STARTING WITH stay and the #004 pair becomes empty,
// giving 'A'. On MSSQL the result is TOP 10, LIKE and 'A%', and with unicode on the literal
// becomes N'A%'.
const char* const kFirstText = "SELECT FIRST 10 NAME FROM T WHERE NAME STARTING WITH 'A#004 #004'";
// The #001 pair wraps a column compared by day. IB casts it to DATE and back to TIMESTAMP, and
// MSSQL uses DATEADD over DATEDIFF from day 0. The date literal is left as written on both paths.
const char* const kDayText = "WHERE #001T.TARIH#001 = '1.Jan.2024'";

// clang-format off
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ConvertSQLDialectTable, ::testing::Values(
    Case{"IB", false, "SELECT GEN_ID(GEN_T,1) FROM RDB$DATABASE",
         "SELECT (SELECT GEN_VALUE FROM SP_GEN_ID('GEN_T',1)) FROM RDB$DATABASE"},
    Case{"IB", false, kFirstText, "SELECT FIRST 10 NAME FROM T WHERE NAME STARTING WITH 'A'"},
    Case{"MSSQL", false, kFirstText, "SELECT TOP 10 NAME FROM T WHERE NAME LIKE 'A%'"},
    Case{"MSSQL", true, kFirstText, "SELECT TOP 10 NAME FROM T WHERE NAME LIKE N'A%'"},
    Case{"MSSQL", true, "WHERE X='it''s' AND Y=N'z'", "WHERE X=N'it''s' AND Y=N'z'"},
    Case{"MSSQL", true, "CAST(X AS VARCHAR(10))", "CAST(X AS NVARCHAR(10))"},
    Case{"MSSQL", false, "CAST(X AS TIMESTAMP)", "CAST(X AS DATETIME)"},
    // Firebird's one-row table is no FROM at all on SQL Server (INFORMATION_SCHEMA.VIEWS has a
    // row per view).
    Case{"MSSQL", false, "SELECT ANALIZGUNBULSIRA(1) FROM RDB$DATABASE", "SELECT dbo.ANALIZGUNBULSIRA1(1)"},
    Case{"MSSQL", false, "SELECT EXTRACT(YEAR FROM T.TARIH) FROM T", "SELECT YEAR(T.TARIH) FROM T"},
    Case{"MSSQL", false, "SELECT EXTRACT(YEAR FROM CAST(X AS DATE)) FROM T", "SELECT YEAR(CAST(X AS DATE)) FROM T"},
    Case{"MSSQL", false, "SELECT SUBSTRING(A FROM 1 FOR 2)+SUBSTRING(B FROM 1 FOR 2) FROM T",
         "SELECT SUBSTRING(A ,1 ,2)+SUBSTRING(B ,1 ,2) FROM T"},
    Case{"IB", false, kDayText, "WHERE CAST(CAST(T.TARIH AS DATE) AS TIMESTAMP) = '1.Jan.2024'"},
    Case{"MSSQL", false, kDayText, "WHERE DATEADD(DAY,DATEDIFF(DAY,0,T.TARIH),0) = '1.Jan.2024'"},
    Case{"IB", false, "A #002X#002 B #003Y#003 C", "A X B  C"},
    Case{"MSSQL", false, "A #002X#002 B #003Y#003 C", "A X B  C"},
    Case{"IB", false, "!001!S(SELECT MAX(ID) FROM T)!001 UNION SELECT * FROM U WHERE ID IN #001#S#001",
         "(SELECT MAX(ID) FROM T) UNION SELECT * FROM U WHERE ID IN (SELECT MAX(ID) FROM T)"},
    Case{"IB", false, "SELECT * FROM U WHERE ID IN #001#S#001", "SELECT * FROM U WHERE ID IN S"},
    Case{"IB", false, "INSERT INTO F (NO,A) VALUES (GM_FISNOURET(5)),'X')",
         "INSERT INTO F (NO,A) VALUES ((SELECT FIS_NO FROM FISNO_URET(5)),'X')"},
    Case{"MSSQL", false, "INSERT INTO T (ID,A) VALUES (GEN_ID(GEN_T,1),5)",
         "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n"
         "EXECUTE SP_GEN_ID @GEN_NAME=GEN_T,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE2 OUTPUT\r\n"
         "INSERT INTO T (ID,A) VALUES (@GEN_VALUE2,5)\r\n"},
    Case{"MSSQL", false, "INSERT INTO F (NO,A) VALUES (GM_FISNOURET(5)),'X')",
         "DECLARE @GM_FISNO BIGINT;\r\n\r\n"
         "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n"
         "EXECUTE FISNO_URET @FISTIPI=5,@FIS_NO=@GM_FISNO OUTPUT\r\n"
         "INSERT INTO F (NO,A) VALUES (@GM_FISNO,'X')\r\n"}));
// clang-format on

// The other rules of both paths and their edge cases.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, ConvertSQLDialectTable, ::testing::Values(
    Case{"IB", false, "A LEFT JOIN1 B", "A LEFT JOIN B"},
    Case{"MSSQL", false, "A LEFT JOIN1 B", "A OUTER APPLY B"},
    Case{"IB", false, "SELECT !GEN_ID(G,1), #3GEN_ID(H,2) FROM T",
         "SELECT (SELECT GEN_VALUE FROM SP_GEN_ID('G',1)), (SELECT GEN_VALUE FROM SP_GEN_ID('H',2)) FROM T"},
    // A call already translated ends the step: the second call stays.
    Case{"IB", false, "(SELECT GEN_VALUE FROM SP_GEN_ID('G',1)) GEN_ID(H,1)",
         "(SELECT GEN_VALUE FROM SP_GEN_ID('G',1)) GEN_ID(H,1)"},
    Case{"IB", false, "X GEN_ID(G,1", "X (SELECT GEN_VALUE FROM SP_GEN_ID('G',1"},
    Case{"MSSQL", false, "A||B STARTING WITH C", "A+B LIKE C"},
    Case{"MSSQL", false, "SAYIYUVARLA(1) TELEFONDUZENLE(2) ANALIZGUNBUL(3) MAXMINVAL(4) ENDECRYPT(5) NUMARAURET(6)",
         "dbo.SAYIYUVARLA1(1) dbo.TELEFONDUZENLE1(2) dbo.ANALIZGUNBUL1(3) dbo.MAXMINVAL1(4) dbo.ENDECRYPT1(5) "
         "dbo.NUMARAURET1(6)"},
    // SQL Server knows no RECURSIVE: every one goes.
    Case{"MSSQL", false, "WITH RECURSIVE A AS (X) WITH RECURSIVE B", "WITH A AS (X) WITH B"},
    Case{"MSSQL", false, "SELECT * FROM PTMP_X; EXECUTE PROCEDURE P; STRLEN(A) CHAR_LENGTH(B)",
         "SELECT * FROM ##X; EXEC P; LEN(A) LEN(B)"},
    Case{"MSSQL", false, "EXTRACT(MONTH FROM A) EXTRACT( day FROM B ) EXTRACT(HOUR FROM C)",
         "MONTH(A) DAY(B) DATEPART(HOUR,C)"},
    // Parts that SQL Server counts otherwise keep Firebird's numbers.
    Case{"MSSQL", false, "EXTRACT(WEEKDAY FROM A) EXTRACT(YEARDAY FROM B) EXTRACT(WEEK FROM C)",
         "((DATEPART(WEEKDAY,A)+@@DATEFIRST-1)%7) (DATEPART(DAYOFYEAR,B)-1) DATEPART(ISO_WEEK,C)"},
    Case{"MSSQL", false, "X EXTRACT(YEAR FROM A", "X EXTRACT(YEAR FROM A"},
    Case{"MSSQL", false, "SUBSTRING(A FROM 1", "SUBSTRING(A FROM 1"},
    Case{"MSSQL", false, "SUBSTRING(A, 1, 2)", "SUBSTRING(A, 1, 2)"},
    Case{"MSSQL", false, "INSERT INTO T (A,B) VALUES (!GEN_ID(G,1),#3GEN_ID(H,1))",
         "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n"
         "EXECUTE SP_GEN_ID @GEN_NAME=H,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE3 OUTPUT\r\n"
         "EXECUTE SP_GEN_ID @GEN_NAME=G,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE2 OUTPUT\r\n"
         "INSERT INTO T (A,B) VALUES (ROW_NUMBER() OVER (ORDER BY (SELECT TOP 1 DATABASE_ID FROM SYS.DATABASES)) + "
         "@GEN_VALUE2,@GEN_VALUE3)\r\n"},
    // The DECLARE line comes with any INSERT, unless the text declares the variables already (a text
    // that begins with another DECLARE still needs them).
    Case{"MSSQL", false, "INSERT INTO T VALUES (1)", "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\nINSERT INTO T VALUES (1)\r\n"},
    Case{"MSSQL", false, "DECLARE @X INT\nINSERT INTO T VALUES (GEN_ID(G,1))",
         "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\nDECLARE @X INT\r\n"
         "EXECUTE SP_GEN_ID @GEN_NAME=G,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE2 OUTPUT\r\nINSERT INTO T VALUES (@GEN_VALUE2)\r\n"},
    Case{"MSSQL", false, "INSERT INTO T VALUES (GEN_ID(G,1\nX", "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n"
         "INSERT INTO T VALUES (GEN_ID(G,1\r\nX\r\n"},
    // Markers: unpaired, empty, and references without an end tag.
    Case{"IB", false, "A #001 B", "A CAST(CAST( AS DATE) AS TIMESTAMP) B"},
    Case{"IB", false, "A#002#002B", "AB"},
    Case{"MSSQL", false, "LIKE 'A#004#004'", "LIKE 'A%%'"},  // each lone marker gives its format
    Case{"MSSQL", false, "LIKE '#004X#004B#004X#004'", "LIKE '%B%'"},
    Case{"IB", false, "!002!K TEXT WHERE #002#K#002", " TEXT WHERE "},
    Case{"IB", false, "X #001#S#001 !001!S(1)!001", "X (1) (1)"},
    // Nothing to translate: unchanged for every driver.
    Case{"IB", true, "SELECT A, B FROM T WHERE C = 1", "SELECT A, B FROM T WHERE C = 1"},
    Case{"MSSQL", true, "SELECT A, B FROM T WHERE C = 1", "SELECT A, B FROM T WHERE C = 1"},
    Case{"SQLite", false, "SELECT A FROM T WHERE #002B#002=1", "SELECT A FROM T WHERE B=1"}));
// clang-format on

// The words of the MS SQL path change neither longer identifiers nor quoted text; the
// markers and the N prefix still work inside literals.
// clang-format off
INSTANTIATE_TEST_SUITE_P(WholeWordsOutsideLiterals, ConvertSQLDialectTable, ::testing::Values(
    Case{"MSSQL", false, "SELECT FIRSTNAME, FIRST_DATE, T.FIRST, FIRST FROM T", "SELECT FIRSTNAME, FIRST_DATE, T.FIRST, FIRST FROM T"},
    Case{"MSSQL", false, "WHERE A = 'FIRST AID || STARTING WITH' AND B||C", "WHERE A = 'FIRST AID || STARTING WITH' AND B+C"},
    Case{"MSSQL", false, "SELECT \"FIRST\" FROM T -- FIRST row, don't\nWHERE A STARTING WITH 'x'",
         "SELECT \"FIRST\" FROM T -- FIRST row, don't\nWHERE A LIKE 'x'"},
    Case{"MSSQL", false, "SELECT XSAYIYUVARLA(1), MYSTRLEN(A), TEMP_PTMP_X, PTMP_Y FROM T",
         "SELECT XSAYIYUVARLA(1), MYSTRLEN(A), TEMP_PTMP_X, ##Y FROM T"},
    Case{"MSSQL", false, "WHERE A='it''s FIRST' AND EXECUTE_PROCEDURE_LOG=1", "WHERE A='it''s FIRST' AND EXECUTE_PROCEDURE_LOG=1"},
    Case{"MSSQL", true, "WHERE A LIKE 'FIRST#004 #004' AND B=' VARCHAR(1)'", "WHERE A LIKE N'FIRST%' AND B=N' VARCHAR(1)'"}));
// clang-format on

// Each rule yields valid T-SQL of the same meaning and touches nothing but its own words.
// clang-format off
INSTANTIATE_TEST_SUITE_P(SameMeaningOnlyItsOwnWords, ConvertSQLDialectTable, ::testing::Values(
    // The N prefix goes before literals only: an apostrophe in a comment or an identifier opens none.
    Case{"MSSQL", true, "SELECT 'a' -- Ali'nin kayıtları\rFROM T WHERE X = 'x' /* it's */ AND Y = 'y'",
         "SELECT N'a' -- Ali'nin kayıtları\rFROM T WHERE X = N'x' /* it's */ AND Y = N'y'"},
    Case{"MSSQL", true, "SELECT \"it's\" FROM T WHERE A IN('x') AND B LIKE'y'",
         "SELECT \"it's\" FROM T WHERE A IN(N'x') AND B LIKE N'y'"},
    // Nothing inside literals, comments or parameter names is rewritten; markers in comments stay.
    Case{"MSSQL", false, "SELECT :FIRST, 'EXTRACT(YEAR FROM X) || A' /* GEN_ID(G,1) || RDB$DATABASE */ FROM T WHERE A = :SKIP",
         "SELECT :FIRST, 'EXTRACT(YEAR FROM X) || A' /* GEN_ID(G,1) || RDB$DATABASE */ FROM T WHERE A = :SKIP"},
    Case{"IB", false, "SELECT 'GEN_ID(G,1)', '!GEN_ID(' -- GEN_ID(H,1)\nFROM T", "SELECT 'GEN_ID(G,1)', '!GEN_ID(' -- GEN_ID(H,1)\nFROM T"},
    Case{"IB", false, "A #002X#002 -- #002 note\nB", "A X -- #002 note\nB"},
    Case{"MSSQL", false, "INSERT INTO T (A,B) VALUES ('x\ny', GEN_ID(G,1)) -- ok\n",
         "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n"
         "EXECUTE SP_GEN_ID @GEN_NAME=G,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE2 OUTPUT\r\n"
         "INSERT INTO T (A,B) VALUES ('x\ny', @GEN_VALUE2) -- ok\r\n"},
    // EXTRACT takes its whole argument, every part, nested and in any case.
    Case{"MSSQL", false, "EXTRACT(YEAR FROM CAST(SUBSTRING(A FROM 1 FOR 10) AS DATE))", "YEAR(CAST(SUBSTRING(A ,1 ,10) AS DATE))"},
    Case{"MSSQL", false, "EXTRACT(MONTH FROM COALESCE(A, CAST(B AS TIMESTAMP)))", "MONTH(COALESCE(A, CAST(B AS DATETIME)))"},
    Case{"MSSQL", false, "EXTRACT(YEAR FROM MAXMINVAL(EXTRACT(DAY FROM X), 1))", "YEAR(dbo.MAXMINVAL1(DAY(X), 1))"},
    Case{"MSSQL", false, "extract( weekday from\n t.tarih ) + EXTRACT(YEARDAY FROM (A))",
         "((DATEPART(WEEKDAY,t.tarih)+@@DATEFIRST-1)%7) + (DATEPART(DAYOFYEAR,(A))-1)"},
    Case{"MSSQL", false, "EXTRACT(MINUTE FROM A), EXTRACT(MILLISECOND FROM A), EXTRACT(SECOND FROM A)",
         "DATEPART(MINUTE,A), DATEPART(MILLISECOND,A), CAST(DATEPART(SECOND,A)+DATEPART(MILLISECOND,A)/1000.0 AS DECIMAL(6,4))"},
    Case{"MSSQL", false, "EXTRACT(FOO FROM X)", "EXTRACT(FOO FROM X)"},
    // SUBSTRING without FOR, nested, over several lines, with a FROM inside its argument.
    Case{"MSSQL", false, "SUBSTRING(A FROM 3 )", "SUBSTRING(A ,3,2147483647 )"},
    Case{"MSSQL", false, "SUBSTRING(SUBSTRING(A FROM 2) FROM 1 FOR 3)", "SUBSTRING(SUBSTRING(A ,2,2147483647) ,1 ,3)"},
    Case{"MSSQL", false, "SUBSTRING(A\nFROM 2\nFOR 3)", "SUBSTRING(A\n,2\n,3)"},
    Case{"MSSQL", false, "SUBSTRING((SELECT B FROM T) FROM 1 FOR 2)", "SUBSTRING((SELECT B FROM T) ,1 ,2)"},
    // CAST AS TIMESTAMP whatever the blanks.
    Case{"MSSQL", false, "CAST(X AS  TIMESTAMP ) CAST(Y AS\r\nTIMESTAMP)", "CAST(X AS  DATETIME ) CAST(Y AS\r\nDATETIME)"},
    // FIRST with DISTINCT or SKIP.
    Case{"MSSQL", false, "SELECT FIRST 10 DISTINCT A FROM T", "SELECT DISTINCT TOP 10 A FROM T"},
    Case{"MSSQL", false, "SELECT FIRST 10 SKIP 20 A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY"},
    Case{"MSSQL", false, "SELECT FIRST 5 SKIP 10 A FROM T WHERE B = 1",
         "SELECT A FROM T WHERE B = 1 ORDER BY (SELECT NULL) OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY"},
    Case{"MSSQL", false, "SELECT SKIP 3 DISTINCT A FROM T -- last\n;", "SELECT DISTINCT A FROM T ORDER BY 1 OFFSET 3 ROWS -- last\n;"},
    Case{"MSSQL", false, "SELECT * FROM (SELECT FIRST 1 SKIP 1 A FROM T) X",
         "SELECT * FROM (SELECT A FROM T ORDER BY (SELECT NULL) OFFSET 1 ROWS FETCH NEXT 1 ROWS ONLY) X"},
    Case{"MSSQL", false, "SELECT FIRST 1 SKIP 1 A FROM T UNION SELECT B FROM U",
         "SELECT * FROM (SELECT A FROM T ORDER BY (SELECT NULL) OFFSET 1 ROWS FETCH NEXT 1 ROWS ONLY) AS KV_SKIP UNION SELECT B FROM U"},
    Case{"MSSQL", false, "SELECT FIRST :N A FROM T", "SELECT TOP (:N) A FROM T"},
    // Statements of a batch need no ";" between them: each gets its own OFFSET.
    Case{"MSSQL", false, "SELECT SKIP 1 A FROM T\r\nSELECT SKIP 2 B FROM U\r\nUPDATE V SET C = 1",
         "SELECT A FROM T ORDER BY (SELECT NULL) OFFSET 1 ROWS\r\nSELECT B FROM U ORDER BY (SELECT NULL) OFFSET 2 ROWS\r\n"
         "UPDATE V SET C = 1"},
    // FROM RDB$DATABASE.
    Case{"MSSQL", false, "SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE R WHERE 1=1", "SELECT CURRENT_TIMESTAMP WHERE 1=1"},
    Case{"MSSQL", false, "SELECT (SELECT 1 FROM RDB$DATABASE) FROM T", "SELECT (SELECT 1) FROM T"},
    Case{"MSSQL", false, "SELECT A FROM T CROSS JOIN RDB$DATABASE", "SELECT A FROM T CROSS JOIN (SELECT 1 AS ONE_ROW) AS RDB$DATABASE"},
    // Generator names are trimmed; a named block referenced twice is copied twice.
    Case{"IB", false, "SELECT GEN_ID( GEN_T , 1 ) FROM T", "SELECT (SELECT GEN_VALUE FROM SP_GEN_ID('GEN_T', 1 )) FROM T"},
    Case{"MSSQL", false, "INSERT INTO T (ID) VALUES (GEN_ID( GEN_T , 1 ))",
         "DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n"
         "EXECUTE SP_GEN_ID @GEN_NAME=GEN_T,@INCREMENT=1,@GEN_VALUE=@GEN_VALUE2 OUTPUT\r\nINSERT INTO T (ID) VALUES (@GEN_VALUE2)\r\n"},
    Case{"IB", false, "!001!S(SELECT MAX(ID) FROM T)!001 WHERE A IN #001#S#001 OR B IN #001#S#001",
         "(SELECT MAX(ID) FROM T) WHERE A IN (SELECT MAX(ID) FROM T) OR B IN (SELECT MAX(ID) FROM T)"}));
// clang-format on

TEST(ConvertSQLDialect, TranslatingAgainChangesNothing)
{
    // Each text's first translation produces words like SP_GEN_ID, @GEN_VALUE2, OFFSET or
    // DATEPART. A second pass must not treat them as input again: SP_GEN_ID( contains GEN_ID( but
    // is not a whole-word call. The two INSERTs also check that the DECLARE line is added only
    // once.
    const QStringList texts = {
        "SELECT GEN_ID(GEN_T,1) FROM RDB$DATABASE",
        "SELECT FIRST 5 SKIP 10 DISTINCT EXTRACT(WEEKDAY FROM A), SUBSTRING(B FROM 2) FROM T WHERE C STARTING WITH 'x'",
        "INSERT INTO F (NO,A) VALUES (GM_FISNOURET(5)),'X')",
        "INSERT INTO T (ID,A) VALUES (GEN_ID(GEN_T,1),5)\r\nINSERT INTO T (ID,A) VALUES (GEN_ID(GEN_T,1),6)",
        // The one-row table joined with others keeps its name as an alias.
        "SELECT A FROM T, RDB$DATABASE",
        "SELECT A FROM RDB$DATABASE CROSS JOIN T",
    };
    // Twelve runs: six texts for each of two drivers, each second pass compared with the first.
    for (const char* driver : {"IB", "MSSQL"}) {
        for (const QString& text : texts) {
            const QString once = ConvertSQLDialect(driver, text);
            // The streamed driver and source text name which of the twelve runs failed.
            EXPECT_EQ(ConvertSQLDialect(driver, once), once) << driver << ": " << text.toStdString();
        }
    }
}

TEST(ConvertSQLDialect, NonDigitBeforeGeneratorCallInInsertRaises)
{
    // On the MSSQL INSERT path, "#" must be followed by a digit, as in "#3GEN_ID", which gives
    // @GEN_VALUE3; "#X" raises EConvertError. The IB path accepts the same text without raising.
    EXPECT_THROW(ConvertSQLDialect("MSSQL", "INSERT INTO T VALUES (#XGEN_ID(G,1))"), platform::EConvertError);
    EXPECT_NO_THROW(ConvertSQLDialect("IB", "INSERT INTO T VALUES (#XGEN_ID(G,1))"));
}

TEST(ConvertSQLDialect, ExpandSQLMarkersLeavesWordsAlone)
{
    // Only the marker pair changes, to "%" on MSSQL; FIRST, || and GEN_ID stay as given, unlike in
    // ConvertSQLDialect.
    EXPECT_EQ(ExpandSQLMarkers("MSSQL", "FIRST AID #004x#004 || GEN_ID(A,1)"), "FIRST AID % || GEN_ID(A,1)");
    // On IB the #004 pair expands to nothing, leaving the trailing space.
    EXPECT_EQ(ExpandSQLMarkers("IB", "FIRST AID #004x#004"), "FIRST AID ");
    // A value is data: "--" in it opens no comment.
    EXPECT_EQ(ExpandValueMarkers("MSSQL", "a -- #004x#004"), "a -- %");
    // Unlike ExpandValueMarkers, this treats "--" as the start of a comment, so the marker after
    // it stays unexpanded.
    EXPECT_EQ(ExpandSQLMarkers("MSSQL", "a -- #004x#004"), "a -- #004x#004");
}

TEST(ConvertSQLDialect, LargeScriptKeepsEveryStatement)
{
    // 10,000 INSERTs with generator calls and literals, as a joined script.
    QStringList lines;
    // Each line carries a generator call, a literal holding "||" and a real A||B, so any loss,
    // merge or wrong rewrite shows in the counts or in the sampled lines.
    for (int i = 0; i < 10000; ++i)
        lines << QStringLiteral("INSERT INTO T (ID,A,B) VALUES (GEN_ID(G,1),'x||%1',A||B)").arg(i);
    const QString out = ConvertSQLDialect("MSSQL", lines.join("\r\n"));
    // SkipEmptyParts drops the empty piece after the final "\r\n" and the blank lines between
    // statements.
    const QStringList result = out.split("\r\n", Qt::SkipEmptyParts);
    // One shared DECLARE line, plus an EXECUTE line and the INSERT itself for each of the 10,000
    // statements, makes 20,001 lines.
    ASSERT_EQ(result.size(), 1 + 2 * 10000);
    // Index 0 is the DECLARE and index 1 the first EXECUTE, so index 2 is the first INSERT. It
    // reuses @GEN_VALUE2, keeps the "||" inside the literal and turns A||B into A+B.
    EXPECT_EQ(result.at(2), "INSERT INTO T (ID,A,B) VALUES (@GEN_VALUE2,'x||0',A+B)");
    // The last line still holds 9999, so no statement at the end was lost or reordered.
    EXPECT_EQ(result.last(), "INSERT INTO T (ID,A,B) VALUES (@GEN_VALUE2,'x||9999',A+B)");
}

TEST(KvRemoveMarkerSections, RemovesPairedSectionsOfEveryKind)
{
    // Removes each of the four pair kinds together with its content.
    EXPECT_EQ(KvRemoveMarkerSections("A#001x#001B#002#002C#003y#003D#004z#004"), "ABCD");
    // Leaves an unpaired marker and the text after it untouched.
    EXPECT_EQ(KvRemoveMarkerSections("A#001x"), "A#001x");
    // Removes the closed pair at the start; the lone "#001b" after the space stays.
    EXPECT_EQ(KvRemoveMarkerSections("#004a#004 #001b"), " #001b");
    // Returns text without markers unchanged.
    EXPECT_EQ(KvRemoveMarkerSections("no markers"), "no markers");
}

}  // namespace
