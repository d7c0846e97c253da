#pragma once
// The tables that the main SELECT of a statement reads, as its FROM clause names them, each with the
// alias it is read under. Field origins name the alias, so that text built from them (ORDER BY lines,
// filters) fits the statement they came from.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform::db {

class SqlTokens;

struct TableReference {
    QString table;  // the table's name without schema and quotes; empty for a derived table
    QString alias;  // as written; empty when the table is read under its own name
};

// The references of the first SELECT's FROM clause and its joins, in order. Subqueries, derived
// tables and the other SELECTs of a UNION are not looked into.
QList<TableReference> FromClauseTables(const QString& sql);

// The name a column of the table is qualified with in the statement: its alias, or the table itself
// when it is read without one; the table too when the statement reads it twice or not at all (no
// single alias fits then). Table names compare without letter case.
QString QualifierOf(const QList<TableReference>& references, const QString& table);

// One item of the main SELECT's column list.
struct SelectItem {
    enum Kind { Expression, Column, Star } kind = Expression;
    QString qualifier;  // of a column or star, without quotes; empty when not qualified
    QString column;     // a column's name without quotes
};

// The columns of the SELECT at token `select`, as ranges of their first and last significant tokens,
// split at its top-level commas up to its FROM (after DISTINCT, ALL, FIRST, SKIP and TOP); none when
// a parenthesis there is not closed.
std::vector<std::pair<int, int>> SelectColumnRanges(const SqlTokens& t, int select);

// The items of the first SELECT's column list, in order (after DISTINCT, FIRST and SKIP).
QList<SelectItem> SelectListItems(const QString& sql);

// The names that the statement's WITH clause gives its queries.
QStringList CommonTableNames(const QString& sql);

// The statement joins the results of several SELECTs (UNION, INTERSECT, EXCEPT) at its top level: a
// table's name means nothing in its ORDER BY, and a condition added at its end reaches the last only.
bool IsCompoundSelect(const QString& sql);

// The index of the reference that a qualifier names in the statement: its alias, or the table read
// without one (compared without quotes and letter case); -1 when none does.
int ReferenceNamed(const QList<TableReference>& references, const QString& name);

}  // namespace platform::db
