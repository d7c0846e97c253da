/*
 * Builds an eight-row table and checks how a list query's rows are counted and summed through the
 * service component. Fill creates the table and inserts the rows (G A to D, two each, N summing to
 * 12, 7, 15 and 3), so it must run once on the connection before Check uses the same table name.
 * Check substitutes that name for each case's %1, binds :ESIK where the text has it, and compares
 * the component's row count and its SUM over the list's rows with the expected values.
 */
#pragma once
// Grouped, DISTINCT and HAVING list queries counted and summed on a live connection, as the list shows
// them: eight rows in four groups (A 12, B 7, C 15, D 3).
#include <gtest/gtest.h>

#include "components/KvAdQuery.h"
#include "general/KvGenelU.h"
#include "platform/db/Query.h"

namespace groupedlists {

inline void Fill(TADConnection& connection, const QString& table)
{
    // The table name goes straight into the SQL text, so it must be a plain identifier that does
    // not exist yet on the connection.
    connection.ExecSQL(
        QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, G VARCHAR(5), N INTEGER)").arg(table));
    const std::pair<const char*, int> rows[] = {{"A", 5}, {"A", 7}, {"B", 3}, {"B", 4},
                                                {"C", 9}, {"C", 6}, {"D", 1}, {"D", 2}};
    // Pre-incremented in the insert, so the rows get IDs 1 to 8 in array order.
    int id = 0;
    for (const auto& [g, n] : rows)
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, G, N) VALUES (%2, '%3', %4)")
                               .arg(table)
                               .arg(++id)
                               .arg(QLatin1String(g))
                               .arg(n));
}

inline void Check(TKvGenelCmp& cmp, TADConnection& connection, const QString& table)
{
    struct Case {
        QString sql;
        qint64 count;
        int sum;  // of N over the list's rows; -1: not summed
    };
    // Worked from the rows with ESIK 10: HAVING keeps A 12 and C 15 (2 groups, 27); WHERE N < 9
    // drops only C's 9, leaving A 12, B 7, C 6, D 3 (4 groups, 28); the UNION keeps A's 5, 7 and
    // B's 3, 4 (19); no N exceeds 10, so the last list is empty with a sum of 0.
    const Case cases[] = {
        {"SELECT G, SUM(N) AS N FROM %1\nGROUP BY G\nHAVING SUM(N) > :ESIK\nORDER BY G DESC", 2, 27},
        {"SELECT G, SUM(N) AS N FROM %1\nWHERE N < 9\nGROUP BY G\nORDER BY G", 4, 28},
        {"SELECT DISTINCT G FROM %1\nORDER BY G", 4, -1},
        {"SELECT G, N FROM %1 WHERE G='A'\nUNION\nSELECT G, N FROM %1 WHERE G='B'", 4, 19},
        {"SELECT ID, N FROM %1\nWHERE N > :ESIK\nORDER BY ID DESC", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        TKvAdQuery list;
        list.SetConnection(&connection);
        list.SQL.SetText(c.sql.arg(table));
        // Only texts that declare :ESIK get it bound; ParamByName on the others would find no
        // parameter.
        if (list.Params().FindParam("ESIK"))
            list.ParamByName("ESIK")->SetAsInteger(10);
        // On a mismatch the component's last SQL error is printed, which tells a failing query
        // apart from a wrong count.
        EXPECT_EQ(cmp.KayitSayisiAl1(&list, table, "*"), c.count) << cmp.SQLHatasi().toStdString();
        // The DISTINCT case has no N column to sum, so it stops after the count.
        if (c.sum < 0)
            continue;
        TKvAdQuery sum;
        sum.SetConnection(&connection);
        // The sum query is built from the list query, with the table name filled in; its first
        // field holds the total.
        cmp.SQLSUM(&sum, &list, QStringLiteral("SELECT SUM(N) FROM %1").arg(table), "");
        EXPECT_EQ(sum.Fields(0)->AsInteger(), c.sum);
    }
}

}  // namespace groupedlists
