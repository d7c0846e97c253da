// The SQL tokenizer: every token kind, line breaks of each kind, Turkish text, quotes and comments
// inside each other, texts that end inside a token, and SET TERM.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/db/SqlScanner.h"

using namespace platform::db;

namespace {

// Tokens as "kind[text]", blanks as "_", a token the text ends inside of with "!".
QString Render(const QString& text)
{
    static const char* const kinds[] = {"_", "--", "/*", "S", "Q", "W", "N", "P", "V", "?", ";", "O"};
    QStringList parts;
    SqlScanner scanner(text);
    for (SqlToken t; scanner.Next(t);) {
        QString part = QString::fromLatin1(kinds[int(t.kind)]);
        if (!t.closed)
            part += QLatin1Char('!');
        if (t.kind != SqlTokenKind::Blank)
            part += QLatin1Char('[') + scanner.TextOf(t).toString() + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

struct ScanCase {
    const char* text;
    const char* tokens;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.text; }

class SqlScannerTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SqlScannerTable, Tokens)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(Render(text), QString::fromUtf8(GetParam().tokens));

    // Tokens cover the text exactly, in order, whatever the text, and are of the cursor's kinds.
    SqlTokens tokens(text);
    SqlScanner scanner(text);
    QString joined;
    SqlToken t;
    for (int i = 0; i < tokens.Count(); ++i) {
        EXPECT_EQ(tokens[i].offset, joined.size());
        ASSERT_TRUE(scanner.Next(t));
        EXPECT_EQ(tokens.Kind(i), t.kind) << i;
        joined += tokens.Text(i);
    }
    EXPECT_EQ(joined, text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, SqlScannerTable, ::testing::Values(
    ScanCase{"SELECT A.B1, $x FROM T;", "W[SELECT] _ W[A] O[.] W[B1] O[,] _ O[$] W[x] _ W[FROM] _ W[T] ;[;]"},
    ScanCase{"1 2.50 .5 1E-3 1e 3GEN_ID", "N[1] _ N[2.50] _ N[.5] _ N[1E-3] _ N[1] W[e] _ N[3] W[GEN_ID]"},
    ScanCase{"=:ID, :İŞLEM_2 A:B ::C ?", "O[=] P[:ID] O[,] _ P[:İŞLEM_2] _ W[A] O[:] W[B] _ O[::] W[C] _ ?[?]"},
    ScanCase{"A||'x'", "W[A] O[|] O[|] S['x']"},
    ScanCase{"CREATE PROCEDURE AS :x", "W[CREATE] _ W[PROCEDURE] _ W[AS] _ V[:x]"},
    ScanCase{"execute block (a int = :a) as begin x = :a; end",
             "W[execute] _ W[block] _ O[(] W[a] _ W[int] _ O[=] _ P[:a] O[)] _ W[as] _ W[begin] _ W[x] _ O[=] _ V[:a] ;[;] _ W[end]"},
    ScanCase{"SELECT 1 AS X, :C", "W[SELECT] _ N[1] _ W[AS] _ W[X] O[,] _ P[:C]"},
    ScanCase{"N'ı' \"Kolon Adı\" ŞEHİR_ADI", "W[N] S['ı'] _ Q[\"Kolon Adı\"] _ W[ŞEHİR_ADI]"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(QuotesAndComments, SqlScannerTable, ::testing::Values(
    ScanCase{"'it''s' 'a''''b' ''", "S['it''s'] _ S['a''''b'] _ S['']"},
    ScanCase{"\"a\"\"b\" 'x\"y'", "Q[\"a\"\"b\"] _ S['x\"y']"},
    ScanCase{"'-- no /* comment' \"--\"", "S['-- no /* comment'] _ Q[\"--\"]"},
    ScanCase{"-- Ali'nin kayıtları\nX", "--[-- Ali'nin kayıtları] _ W[X]"},
    ScanCase{"/* 'x */ Y /**/", "/*[/* 'x */] _ W[Y] _ /*[/**/]"},
    ScanCase{"A /* a -- b\n c */ B", "W[A] _ /*[/* a -- b\n c */] _ W[B]"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(LineBreaks, SqlScannerTable, ::testing::Values(
    ScanCase{"A -- c\rB", "W[A] _ --[-- c] _ W[B]"},
    ScanCase{"A -- c\nB", "W[A] _ --[-- c] _ W[B]"},
    ScanCase{"A -- c\r\nB", "W[A] _ --[-- c] _ W[B]"},
    ScanCase{"'a\rb'\r\n:P", "S['a\rb'] _ P[:P]"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Unterminated, SqlScannerTable, ::testing::Values(
    ScanCase{"A 'it''s", "W[A] _ S!['it''s]"},
    ScanCase{"A 'x''", "W[A] _ S!['x'']"},
    ScanCase{"\"id", "Q![\"id]"},
    ScanCase{"A /* x *", "W[A] _ /*![/* x *]"},
    ScanCase{"A --", "W[A] _ --[--]"},
    ScanCase{"'", "S![']"},
    ScanCase{":", "O[:]"}));
// clang-format on

TEST(SqlScanner, TerminatorCanChangeBetweenTokens)
{
    const QString text = QStringLiteral("A; B ^ C^^ GO GOTO GO");
    SqlScanner scanner(text);
    QStringList terminators;
    for (SqlToken t; scanner.Next(t);) {
        if (t.kind == SqlTokenKind::Terminator) {
            terminators << scanner.TextOf(t).toString() + QLatin1Char('@') + QString::number(t.offset);
            if (terminators.size() == 1)
                scanner.SetTerminator(QStringLiteral("^^"));
            else if (terminators.size() == 2)
                scanner.SetTerminator(QStringLiteral("GO"));
        }
    }
    // A single "^" is no terminator of "^^"; a word terminator does not end inside a longer word.
    EXPECT_EQ(terminators, QStringList({";@1", "^^@8", "GO@11", "GO@19"}));
}

TEST(SqlScanner, SetTerm)
{
    struct {
        const char* command;
        std::optional<QString> terminator;
    } cases[] = {
        {"SET TERM ^", QStringLiteral("^")},
        {"set term !! ", QStringLiteral("!!")},
        {"-- new one\r SET\nTERM ; /* back */", QStringLiteral(";")},
        {"SET TERM", std::nullopt},
        {"SET TERM ^ X", std::nullopt},
        {"SET TERMS ^", std::nullopt},
        {"SELECT 'SET TERM ^'", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetTermTerminator(QString::fromUtf8(c.command)), c.terminator) << c.command;
}

TEST(SqlTokens, LookAroundHelpers)
{
    // Tokens: 0 SELECT, 2 /*c*/, 4 EXTRACT, 6 (, 8 YEAR, 10 FROM, 12 (, 14 X, 16 ), 18 ')', 20 ), 22 -- (, 24 ).
    const SqlTokens t(QStringLiteral("SELECT /*c*/ EXTRACT ( YEAR FROM ( X ) ')' ) -- (\n)"));
    ASSERT_TRUE(t.IsWord(4, u"extract"));
    EXPECT_FALSE(t.IsWord(4, u"EXTRAC"));
    EXPECT_TRUE(t.WordStartsWith(4, u"ext"));
    EXPECT_EQ(t.NextSignificant(1), 4);
    EXPECT_EQ(t.PrevSignificant(3), 0);
    EXPECT_EQ(t.PrevSignificant(-5), -1);
    EXPECT_EQ(t.NextSignificant(100), t.Count());
    // The ")" inside the literal and the "(" inside the comment do not count.
    EXPECT_EQ(t.MatchingParen(6), 20);
    EXPECT_EQ(t.MatchingParen(12), 16);
    EXPECT_EQ(t.MatchingParen(4), -1);
    EXPECT_TRUE(t.IsChar(24, ')'));
    EXPECT_FALSE(t.IsChar(18, ')'));
    EXPECT_EQ(t.TextBetween(6, 12), u"( YEAR FROM ");
    EXPECT_EQ(t.TextBetween(23, t.Count()), u"\n)");
    // A ")" without its "(" closes nothing.
    EXPECT_EQ(SqlTokens(QStringLiteral("(()")).MatchingParen(0), -1);
}

}  // namespace
