#pragma once
// Every shape a list query takes (plain, ordered, UNION, DISTINCT, grouped with named and unnamed
// aggregates, HAVING, CTE, derived tables, FIRST/SKIP, ROWS, comments and literals holding keywords),
// counted and summed by the service component and compared with what the list itself shows, as read
// by another client (isql-fb on Firebird, the list opened as it is elsewhere).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <functional>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "general/KvGenelU.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/Query.h"

namespace listshapes {

// Eight rows in four groups: A 5+7, B 3+4, C 9+6, D 1+2 (37 in all).
inline QStringList FillStatements(const QString& table)
{
    QStringList sql{QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, GRP VARCHAR(5), N INTEGER, "
                                   "AD VARCHAR(20))")
                        .arg(table)};
    const std::tuple<const char*, int, const char*> rows[] = {{"A", 5, "'bir'"},  {"A", 7, "'iki'"}, {"B", 3, "'uc'"},
                                                              {"B", 4, "'dort'"}, {"C", 9, "'bes'"}, {"C", 6, "'alti'"},
                                                              {"D", 1, "'yedi'"}, {"D", 2, "NULL"}};
    int id = 0;
    for (const auto& [g, n, ad] : rows)
        sql << QStringLiteral("INSERT INTO %1 (ID, GRP, N, AD) VALUES (%2, '%3', %4, %5)")
                   .arg(table)
                   .arg(++id)
                   .arg(QLatin1String(g))
                   .arg(n)
                   .arg(QLatin1String(ad));
    return sql;
}

inline void Fill(TADConnection& connection, const QString& table)
{
    for (const QString& sql : FillStatements(table))
        connection.ExecSQL(sql);
}

// The backends a shape runs on: Firebird knows no INTERSECT, EXCEPT or LIMIT, SQLite no FIRST or ROWS,
// and T-SQL no LIMIT.
enum Backend : unsigned { kFirebird = 1, kSqlServer = 2, kSQLite = 4, kEverywhere = 7 };

struct Shape {
    QString sql;        // "%1" is the table; a parameter :ESIK is 10
    QString afterFrom;  // what a caller passes as the text after FROM
    QString sumLine;    // the first line a caller passes to the sums
    int column;         // the list's column whose sum the sum line asks for; -1: not summed
    unsigned on = kEverywhere;
};

inline std::vector<Shape> Shapes()
{
    const QString t = QStringLiteral("%1");
    const QString sumN = QStringLiteral("SELECT SUM(N) FROM %1");
    const QString joined =
        QStringLiteral("%1 T JOIN (SELECT GRP, MAX(N) AS N FROM %1 GROUP BY GRP) M ON M.GRP = T.GRP");
    return {
        {"SELECT ID, GRP, N FROM %1\nWHERE N > 2", t, sumN, 2},
        {"SELECT ID, N FROM %1\nWHERE N > :ESIK - 7\nORDER BY N DESC,\n  ID", t, sumN, 1},
        {"SELECT GRP, N FROM %1 WHERE GRP = 'A'\nUNION\nSELECT GRP, N FROM %1 WHERE GRP = 'C'\nORDER BY 2", t, sumN, 1},
        {"SELECT GRP, N * 2 FROM %1 WHERE GRP = 'A'\nUNION ALL\nSELECT GRP, N FROM %1 WHERE GRP = 'B'", t, {}, -1},
        {"SELECT DISTINCT GRP, CASE WHEN N > 5 THEN 1 ELSE 0 END FROM %1\nORDER BY GRP", t, {}, -1},
        {"SELECT DISTINCT GRP, 1 AS N FROM %1", t, sumN, 1},
        {"SELECT GRP, SUM(N) AS N FROM %1\nGROUP BY GRP\nORDER BY GRP", t, sumN, 1},
        {"SELECT GRP, SUM(N) FROM %1\nGROUP BY GRP", t, sumN, 1},
        {"SELECT GRP, COUNT(*), MAX(N) FROM %1\nWHERE N > 1\nGROUP BY GRP", t, sumN, 2},
        {"SELECT GRP, SUM(N) FROM %1\nGROUP BY GRP\nHAVING SUM(N) > :ESIK\nORDER BY 2 DESC", t, sumN, 1},
        {"SELECT A.GRP, B.GRP FROM %1 A\nJOIN %1 B ON B.ID = A.ID + 1\nWHERE A.GRP <> B.GRP\nGROUP BY A.GRP, B.GRP",
         t,
         {},
         -1},
        {"WITH X AS (SELECT GRP, N FROM %1 WHERE N > 2)\nSELECT GRP, N FROM X\nORDER BY N", t, sumN, 1},
        {"WITH X AS (\n  SELECT GRP, SUM(N) AS S FROM %1 GROUP BY GRP\n)\nSELECT GRP, S AS N, S * 2 FROM X\n"
         "WHERE S > :ESIK - 5",
         t, sumN, 1},
        {"SELECT D.GRP, D.N FROM (SELECT GRP, N FROM %1 WHERE N < 5) D", "(SELECT GRP, N FROM %1 WHERE N < 5) D", sumN,
         1},
        {"SELECT D.GRP, D.N\nFROM (SELECT GRP, N FROM %1) D\nWHERE D.N > 5\nORDER BY D.N", "(SELECT GRP, N FROM %1) D",
         "SELECT SUM(D.N) FROM (SELECT GRP, N FROM %1) D", 1},
        {"SELECT T.ID, M.N FROM " + joined + "\nWHERE T.ID < 5", joined, "SELECT SUM(M.N) FROM " + joined, 1},
        {"SELECT FIRST 3 SKIP 1 ID, N FROM %1\nORDER BY N DESC", t, sumN, 1, kFirebird},
        {"SELECT ID, N FROM %1\nORDER BY ID\nROWS 2 TO 4", t, sumN, 1, kFirebird},
        {"SELECT FIRST 2 GRP, SUM(N) FROM %1\nGROUP BY GRP\nORDER BY 2 DESC", t, sumN, 1, kFirebird},
        {"SELECT ID, N FROM %1\nORDER BY N DESC\nLIMIT 3", t, sumN, 1, kSQLite},
        {"SELECT ID, N FROM %1\nORDER BY N\nLIMIT 2 OFFSET 1", t, sumN, 1, kSQLite},
        {"SELECT GRP, N FROM %1 WHERE N > 2\nINTERSECT\nSELECT GRP, N FROM %1 WHERE N < 8\nORDER BY 2", t, sumN, 1,
         kSqlServer | kSQLite},
        {"SELECT GRP, N FROM %1\nEXCEPT\nSELECT GRP, N FROM %1 WHERE N > 2", t, sumN, 1, kSqlServer | kSQLite},
        // Aggregates without GROUP BY show one row; an aggregate of a subselect or a window does not.
        {"SELECT COUNT(*) AS ADET, SUM(N) AS N FROM %1\nWHERE N > 1", t, sumN, 1},
        {"SELECT COALESCE(MAX(N), 0) AS N FROM %1\nWHERE GRP = 'Z'", t, sumN, 0},
        {"SELECT ID, (SELECT MAX(N) FROM %1) AS M FROM %1\nWHERE ID > 2", t, {}, -1},
        {"SELECT ID, SUM(N) OVER (PARTITION BY GRP) AS S FROM %1", t, {}, -1},
        {"/* GROUP BY, FIRST 1 */ SELECT ID, N, 'ORDER BY X' AS K FROM %1 -- UNION\n"
         "WHERE COALESCE(AD, 'FROM (SELECT) ROWS 1') <> 'x'' DESC'\n-- HAVING\nORDER BY ID DESC /* , N */",
         t, sumN, 1},
    };
}

// What the list shows: its rows, and the sum of one column over them.
struct Truth {
    qint64 rows = 0;
    double sum = 0;
};
using TruthOf = std::function<Truth(const QString& sql, int column)>;  // column -1: no sum

// The list's rows as isql-fb shows them (SET LIST ON: a record's "NAME value" lines, a blank line
// after each record).
inline Truth IsqlTruth(const QString& database, const QString& sql, int column, const QString& user,
                       const QString& password)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), user, QStringLiteral("-password"), password, database});
    isql.write(("SET LIST ON;\n" + sql + ";\n").toUtf8());
    isql.closeWriteChannel();
    EXPECT_TRUE(isql.waitForFinished(60'000));
    const QString errors = QString::fromUtf8(isql.readAllStandardError()).trimmed();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors);
    Truth truth;
    QStringList record;
    const auto endRecord = [&] {
        if (record.isEmpty())
            return;
        ++truth.rows;
        if (column >= 0 && column < record.size())
            truth.sum += record[column].toDouble();
        record.clear();
    };
    for (const QString& line : QString::fromUtf8(isql.readAllStandardOutput()).split('\n')) {
        if (line.trimmed().isEmpty()) {
            endRecord();
            continue;
        }
        record << line.section(QRegularExpression("\\s+"), 1).trimmed();
    }
    endRecord();
    return truth;
}

// The list opened as it is on a connection, all its rows fetched.
inline Truth OpenedTruth(TADConnection& connection, const QString& sql, int column)
{
    TKvAdQuery list;
    list.SetConnection(&connection);
    list.SQL.SetText(sql);
    list.Open();
    Truth truth;
    for (; !list.Eof(); list.Next()) {
        ++truth.rows;
        if (column >= 0)
            truth.sum += list.Fields(column)->AsFloat();
    }
    list.Close();
    return truth;
}

template <typename Query>
void SetParams(Query& query)
{
    if (query.Params().FindParam(QStringLiteral("ESIK")))
        query.ParamByName(QStringLiteral("ESIK"))->SetAsInteger(10);
}

// Counts and sums every shape the backend can run and compares them with the truth; on Firebird also
// through the direct-access datasets.
inline void Check(TKvGenelCmp& cmp, TADConnection& connection, const QString& table, const TruthOf& truth,
                  Backend backend)
{
    const bool firebird = backend == kFirebird;
    for (const Shape& s : Shapes()) {
        if (!(s.on & backend))
            continue;
        const QString sql = s.sql.arg(table);
        const QString afterFrom = s.afterFrom.arg(table);
        SCOPED_TRACE(sql.toStdString());
        const Truth want = truth(QString(sql).replace(QLatin1String(":ESIK"), QLatin1String("10")), s.column);
        ASSERT_GT(want.rows, 0);

        TKvAdQuery list;
        list.SetConnection(&connection);
        list.SQL.SetText(sql);
        SetParams(list);
        EXPECT_EQ(cmp.KayitSayisiAl1(&list, afterFrom, "*"), want.rows) << qPrintable(cmp.SQLHatasi());
        TIBDataSet ibList;
        TKvIBQuery ibQuery;
        TIBQuery ibSource;
        if (firebird) {
            ibList.SetDatabase(&connection);
            ibList.SelectSQL.SetText(sql);
            SetParams(ibList);
            EXPECT_EQ(cmp.KayitSayisiAlIB1(&ibList, afterFrom, "*"), want.rows) << qPrintable(cmp.SQLHatasi());
            ibQuery.SetDatabase(&connection);
            ibQuery.SQL.SetText(sql);
            SetParams(ibQuery);
            EXPECT_EQ(cmp.KayitSayisiAlIB1(&ibQuery, afterFrom, "*"), want.rows) << qPrintable(cmp.SQLHatasi());
        }
        if (s.column < 0)
            continue;

        const QString sumLine = s.sumLine.arg(table);
        TKvAdQuery sum;
        sum.SetConnection(&connection);
        try {
            cmp.SQLSUM(&sum, &list, sumLine, "");
            EXPECT_EQ(sum.Fields(0)->AsFloat(), want.sum);
        } catch (const platform::Exception& e) {
            ADD_FAILURE() << "SQLSUM: " << qPrintable(e.Message());
        }
        if (firebird) {
            ibSource.SetDatabase(&connection);
            ibSource.SQL.SetText(sql);
            SetParams(ibSource);
            TKvIBQuery ibSum;
            ibSum.SetDatabase(&connection);
            try {
                cmp.SQLSUMIB(&ibSum, &ibSource, sumLine, "");
                EXPECT_EQ(ibSum.Fields(0)->AsFloat(), want.sum);
            } catch (const platform::Exception& e) {
                ADD_FAILURE() << "SQLSUMIB: " << qPrintable(e.Message());
            }
        }
    }
}

}  // namespace listshapes
