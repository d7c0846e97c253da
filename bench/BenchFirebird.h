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
// Attaches with the client library alone (SYSDBA, UTF8); ends the program when it cannot.
void AttachBare(isc_db_handle& db);

}  // namespace bench
