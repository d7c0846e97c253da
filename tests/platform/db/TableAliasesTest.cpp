// The tables a SELECT reads and the aliases it reads them under.
#include <gtest/gtest.h>

#include "platform/db/TableAliases.h"

using namespace platform::db;

namespace {

// Renders FromClauseTables as space-separated "table=alias" pairs, so an empty side stays visible:
// a table read without alias gives "CARI=", and a derived table with alias X gives "=X".
QString Pairs(const QString& sql)
{
    QStringList pairs;
    for (const TableReference& ref : FromClauseTables(sql))
        pairs << ref.table + "=" + ref.alias;
    return pairs.join(' ');
}

}  // namespace

// Only the outer query's FROM clause and its joins count. Tables in subqueries of the select list
// or WHERE, in a CTE body or after UNION are not listed, the "dbo." schema prefix is dropped, and
// text inside comments and literals is never read as a table.
TEST(TableAliases, FromClauseAndJoins)
{
    struct Case {
        const char* sql;
        const char* pairs;
    } cases[] = {
        {"SELECT C.ID, C.ADI FROM CARI C WHERE 1=1", "CARI=C"},
        {"select c.id from cari as c order by c.id", "cari=c"},
        {"SELECT ID FROM CARI", "CARI="},
        {"SELECT ID FROM CARI WHERE ID IN (SELECT ID FROM STOK S)", "CARI="},
        {"SELECT C.ID, S.AD FROM CARI C LEFT OUTER JOIN STOK S ON S.ID = C.ID AND S.X IN (1, 2) "
         "JOIN \"Depo\" \"d\" ON d.ID = S.ID, dbo.KASA K",
         "CARI=C STOK=S Depo=\"d\" KASA=K"},
        {"SELECT FIRST 5 (SELECT MAX(ID) FROM STOK Z) AS M, X.A FROM (SELECT 1 AS A FROM RDB$DATABASE) X "
         "CROSS JOIN PROC_LISTE(1, 'a') P ROWS 3",
         "=X PROC_LISTE=P"},
        {"WITH W AS (SELECT ID FROM STOK) SELECT W.ID FROM W JOIN CARI C ON C.ID = W.ID UNION SELECT ID FROM KASA K",
         "W= CARI=C"},
        {"SELECT C.ID /* FROM STOK S */ FROM CARI C -- JOIN KASA K\r\n WHERE C.AD = 'FROM X Y'", "CARI=C"},
        {"SELECT 1", ""},
        {"SELECT ID FROM", ""},
    };
    // Each failure is reported with its SQL, so one table-driven test shows which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(QString::fromUtf8(c.sql)), QString::fromUtf8(c.pairs)) << c.sql;
}

// The aliases differ per read of STOK and KASA has none, so these cases cover the alias, the
// fallback to the table name and an unknown table.
TEST(TableAliases, QualifierIsTheAliasOnlyWhenItIsTheOnlyOne)
{
    const QList<TableReference> refs = FromClauseTables(
        "SELECT * FROM CARI C JOIN STOK A ON 1=1 JOIN STOK B ON 1=1 "
        "JOIN KASA ON 1=1");
    // Table names match case-insensitively: "cari" finds CARI and yields its alias C.
    EXPECT_EQ(QualifierOf(refs, "CARI"), "C");
    EXPECT_EQ(QualifierOf(refs, "cari"), "C");
    EXPECT_EQ(QualifierOf(refs, "STOK"), "STOK");  // read twice: no alias fits every column
    EXPECT_EQ(QualifierOf(refs, "KASA"), "KASA");
    // A table not in the FROM clause comes back as the name it was asked with.
    EXPECT_EQ(QualifierOf(refs, "YOK"), "YOK");
}

TEST(TableAliases, SelectListItemsTellColumnsStarsAndExpressions)
{
    // Writes each SelectListItems entry as "q.*" for a star, "q.column" for a plain column, and
    // "expr" for anything else, where q is the qualifier or nothing. Output aliases such as "AS
    // PAD" or "ad2" do not appear.
    const auto shown = [](const QString& sql) {
        QStringList out;
        for (const SelectItem& item : SelectListItems(sql)) {
            const QString q = item.qualifier.isEmpty() ? QString() : item.qualifier + ".";
            out << (item.kind == SelectItem::Star     ? q + "*"
                    : item.kind == SelectItem::Column ? q + item.column
                                                      : QString("expr"));
        }
        return out.join(' ');
    };
    // Leading DISTINCT, FIRST and SKIP are skipped. A unary minus, arithmetic, a function call, a
    // subquery, a literal or a CAST make an item an expression. A comma inside a literal or
    // comment splits nothing, and a list with no FROM still ends at the text's end.
    struct Case {
        const char* sql;
        const char* items;
    } cases[] = {
        {"SELECT A.ID, A.AD, B.AD AS PAD FROM T A", "A.ID A.AD B.AD"},
        {"SELECT DISTINCT FIRST 10 SKIP (2) *, X.* FROM T X", "* X.*"},
        {"select \"q\".\"Ad\" ad2, ID x, -ID, ID + 1 AS S, COALESCE(A, B) FROM T", "q.Ad ID expr expr expr"},
        {"WITH W AS (SELECT ID FROM S) SELECT (SELECT MAX(ID) FROM S) M, W.ID /* , Z.Q */ FROM W", "expr W.ID"},
        {"SELECT 'a, b', CAST(X AS INTEGER) FROM T", "expr expr"},
        {"SELECT ID", "ID"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(QString::fromUtf8(c.sql)), QString::fromUtf8(c.items)) << c.sql;
}

TEST(TableAliases, CommonTableNamesAndNamedReferences)
{
    // CTE names come back in order without their quotes; RECURSIVE and a column list such as "(X)"
    // are skipped.
    EXPECT_EQ(CommonTableNames("WITH RECURSIVE A (X) AS (SELECT 1 FROM R), \"b\" AS (SELECT 2 FROM R) SELECT * FROM A"),
              QStringList({"A", "b"}));
    EXPECT_TRUE(CommonTableNames("SELECT * FROM A").isEmpty());

    // Indices follow FROM order: 0 CARI C, 1 CARI "u", 2 STOK, 3 the derived table D.
    const QList<TableReference> refs =
        FromClauseTables("SELECT * FROM CARI C JOIN CARI \"u\" ON 1=1 JOIN STOK ON 1=1, (SELECT 1 X FROM R) D");
    // A reference is found case-insensitively by its alias, or by its table name only when it has
    // no alias.
    EXPECT_EQ(ReferenceNamed(refs, "c"), 0);
    EXPECT_EQ(ReferenceNamed(refs, "u"), 1);
    EXPECT_EQ(ReferenceNamed(refs, "STOK"), 2);
    EXPECT_EQ(ReferenceNamed(refs, "D"), 3);
    EXPECT_EQ(ReferenceNamed(refs, "CARI"), -1);  // read only under its aliases

    // Only a set operator at the outer level counts; UNION inside parentheses, a CTE body, a
    // comment or a literal does not.
    EXPECT_TRUE(IsCompoundSelect("SELECT A FROM T UNION ALL SELECT B FROM U"));
    EXPECT_TRUE(IsCompoundSelect("select a from t except select b from u"));
    EXPECT_FALSE(IsCompoundSelect("SELECT A FROM T WHERE A IN (SELECT 1 FROM R UNION SELECT 2 FROM R) -- UNION"));
    EXPECT_FALSE(IsCompoundSelect("WITH W AS (SELECT 1 X FROM R UNION SELECT 2 FROM R) SELECT X, 'UNION' FROM W"));
}
