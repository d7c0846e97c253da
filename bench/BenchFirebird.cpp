/*
 * Sets up the Firebird side of the benchmarks. It picks the database name from the environment,
 * keeps one lazily opened connection of the layer for the whole run, attaches with the client
 * library alone for the reference runs, and builds the row tables. A table whose row count already
 * matches is reused, so repeated runs skip the fill.
 */
#include "bench/BenchFirebird.h"

#include <cstdio>
#include <cstdlib>

#include "platform/db/Query.h"

namespace bench {

QString FirebirdDatabase()
{
    const QString env = qEnvironmentVariable("TABULIX_FB_DATABASE");
    return env.isEmpty() ? QStringLiteral("127.0.0.1:/var/lib/tabulix/test.fdb") : env;
}

TADConnection& FirebirdConnection()
{
    // The static local is initialised once, on the first call, and the connection is never
    // deleted. Every later caller shares it for the life of the process.
    static TADConnection* c = [] {
        auto* connection = new TADConnection;
        connection->SetDriverName(QStringLiteral("IB"));
        connection->Params << QStringLiteral("Database=") + FirebirdDatabase() << QStringLiteral("User_Name=SYSDBA")
                           << QStringLiteral("Password=masterkey");
        connection->Open();
        return connection;
    }();
    return *c;
}

void AttachBare(isc_db_handle& db)
{
    ISC_STATUS_ARRAY status;
    const QByteArray name = FirebirdDatabase().toUtf8();
    // clang-format off
    const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A',
                        isc_dpb_password, 9, 'm', 'a', 's', 't', 'e', 'r', 'k', 'e', 'y',
                        isc_dpb_lc_ctype, 4, 'U', 'T', 'F', '8'};
    // clang-format on
    if (isc_attach_database(status, short(name.size()), name.constData(), &db, sizeof dpb, dpb)) {
        std::fprintf(stderr, "attach to %s failed\n", name.constData());
        std::exit(1);
    }
}

qint64 FirebirdCount(const QString& sql)
{
    TADQuery q;
    q.SetConnection(&FirebirdConnection());
    q.SQL.SetText(sql);
    q.Open();
    // Reads only the first field of the first row after Open.
    return q.Fields(0)->AsLargeInt();
}

QString RowsTable(int rows)
{
    TADConnection& c = FirebirdConnection();
    const QString table = QStringLiteral("BENCH_ROWS_%1").arg(rows);
    // Looks up the name among the system relations before counting, because a SELECT on a missing
    // table would fail.
    if (FirebirdCount(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(table)) >
        0) {
        // A complete table from an earlier run is returned unchanged. A table with the wrong count
        // is dropped and rebuilt.
        if (FirebirdCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) == rows)
            return table;
        c.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    }
    c.ExecSQL(
        QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), KUTLE DOUBLE PRECISION, "
                       "FIYAT NUMERIC(15,2), TARIH TIMESTAMP)")
            .arg(table));
    // The whole fill runs as one server-side block, with IDs 0 to rows - 1. For rows = 1000 the
    // table is BENCH_ROWS_1000 and ID 10 gets KUTLE 15.
    c.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                             "INSERT INTO %2 VALUES (:I, 'Element ' || :I || ' ğüşıöç', :I * 1.5, :I * 1.25, "
                             "DATEADD(:I SECOND TO TIMESTAMP '2000-01-01 00:00:00')); I = I + 1; END END")
                  .arg(rows)
                  .arg(table));
    return table;
}

}  // namespace bench
