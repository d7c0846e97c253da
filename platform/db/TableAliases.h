#pragma once
// The tables that the main SELECT of a statement reads, as its FROM clause names them, each with the
// alias it is read under. Field origins name the alias, so that text built from them (ORDER BY lines,
// filters) fits the statement they came from.
#include <QList>
#include <QString>

namespace platform::db {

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

}  // namespace platform::db
