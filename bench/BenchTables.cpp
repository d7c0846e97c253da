/*
 * Builds the 10-column benchmark tables on Firebird and SQLite from one column list and the same
 * row formulas, so both backends hold equal data. Each builder first counts the existing rows and
 * rebuilds only when the count differs from the request. Both end the process on failures they
 * detect.
 */
#include "bench/BenchTables.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchFirebird.h"
#include "platform/db/Query.h"

namespace bench {

QString TableColumnsSql()
{
    // The column order must match the VALUES and SELECT lists of both builders and the readers
    // that index columns 0 to 9.
    return QStringLiteral(
        "ID INTEGER NOT NULL PRIMARY KEY, B BIGINT, N NUMERIC(18,4), AD VARCHAR(40), TARIH DATE, ZAMAN TIMESTAMP, "
        "I2 INTEGER, N2 NUMERIC(18,4), AD2 VARCHAR(40), ZAMAN2 TIMESTAMP");
}

namespace {

qint64 SQLiteCount(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 n = -1;
    // Returns -1 when the prepare or the step fails, as on a missing table. That never equals a
    // row count, so the caller rebuilds.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    // Runs even when the prepare failed; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    return n;
}

}  // namespace

QString Firebird10Table(int rows)
{
    TADConnection& c = FirebirdConnection();
    const QString table = QStringLiteral("BENCH10_%1").arg(rows);
    if (FirebirdCount(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(table)) >
        0) {
        if (FirebirdCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) == rows)
            return table;
        c.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    }
    // The first arg fills %1 with the name, the second %2 with the column list.
    c.ExecSQL(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, TableColumnsSql()));
    // IDs run from 1 to rows. For I = 3, N = MOD(37035, 100000000) / 10000 = 3.7035, B =
    // 30000000021, and N2 and I2 are the negatives.
    c.ExecSQL(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N NUMERIC(18,4); BEGIN WHILE (I <= %1) DO BEGIN "
                  "N = CAST(MOD(:I * 12345, 100000000) AS NUMERIC(18,4)) / 10000; "
                  "INSERT INTO %2 VALUES (:I, :I * 10000000007, :N, 'Çağrı Öğüt ' || :I, "
                  "DATEADD(MOD(:I, 10000) DAY TO DATE '2000-01-01'), "
                  "DATEADD(:I SECOND TO TIMESTAMP '2000-01-01 00:00:00'), -:I, -:N, 'Şişli ' || :I, "
                  "DATEADD(:I SECOND TO TIMESTAMP '2000-01-01 12:00:00')); I = I + 1; END END")
                  .arg(rows)
                  .arg(table));
    return table;
}

QString SQLite10File(int rows)
{
    // mkpath creates the folder in the temporary directory if it is missing. The file is kept
    // there between runs.
    const QString folder = QDir::temp().filePath(QStringLiteral("tabulix-bench"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("bench10_%1.db").arg(rows));
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    const QByteArray count = QStringLiteral("SELECT COUNT(*) FROM BENCH10_%1").arg(rows).toUtf8();
    // A missing table counts -1 and a short one counts less, so both are dropped and rebuilt.
    if (SQLiteCount(db, count.constData()) != rows) {
        // The first arg replaces every %1; the strftime codes contain no digit, so arg leaves them
        // alone. The recursive CTE yields 1 to rows and uses the same formulas as the Firebird
        // block, with 10000.0 keeping the division real.
        const QByteArray sql =
            QStringLiteral(
                "DROP TABLE IF EXISTS BENCH10_%1; CREATE TABLE BENCH10_%1 (%2); "
                "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                "INSERT INTO BENCH10_%1 SELECT i, i * 10000000007, ((i * 12345) % 100000000) / 10000.0, "
                "'Çağrı Öğüt ' || i, date('2000-01-01', '+' || (i % 10000) || ' days'), "
                "strftime('%Y-%m-%d %H:%M:%f', '2000-01-01', '+' || i || ' seconds'), -i, "
                "-(((i * 12345) % 100000000) / 10000.0), 'Şişli ' || i, "
                "strftime('%Y-%m-%d %H:%M:%f', '2000-01-01 12:00:00', '+' || i || ' seconds') FROM s")
                .arg(rows)
                .arg(TableColumnsSql())
                .toUtf8();
        char* error = nullptr;
        // sqlite3_exec runs all three statements of the text in sequence.
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "cannot fill %s: %s\n", qPrintable(path), error);
            std::exit(1);
        }
    }
    // Only the path is returned; the benchmarks open the file through their own connections.
    sqlite3_close(db);
    return path;
}

}  // namespace bench
