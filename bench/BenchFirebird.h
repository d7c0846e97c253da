#pragma once
// The Firebird test server of the benchmarks: its database, one connection of our layer for the whole
// run, and a bare libfbclient attachment for the references.
#include <ibase.h>

#include <QString>

class TADConnection;

namespace bench {

// TABULIX_FB_DATABASE, else the default test database.
QString FirebirdDatabase();
// Opened on first use and kept for the run.
TADConnection& FirebirdConnection();
// The first column of the first row of a SELECT on that connection, as a number.
qint64 FirebirdCount(const QString& sql);
// Attaches with the client library alone (SYSDBA, UTF8); ends the program when it cannot.
void AttachBare(isc_db_handle& db);
// The table BENCH_ROWS_<rows> (ID key, AD VARCHAR(40), KUTLE DOUBLE PRECISION, FIYAT NUMERIC(15,2),
// TARIH TIMESTAMP), filled in one server-side loop unless an earlier run left it complete, and kept.
QString RowsTable(int rows);

}  // namespace bench
