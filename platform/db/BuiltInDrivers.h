#pragma once
// The database backends on the client libraries: Firebird (libfbclient), ODBC (unixODBC) and SQLite.
// They form a library of their own, so that code that only reads or builds SQL links none of them.
#include <QString>

#include <memory>

#include "platform/db/Driver.h"

namespace platform::db {

// Registers "IB" and "FB" (Firebird, with its services manager), "SQLite", "MSSQL" (ODBC with FreeTDS)
// and "ODBC". Called once at start-up, before the first connection opens; calling it again does no harm.
void RegisterBuiltInDrivers();

std::unique_ptr<Session> CreateFirebirdSession();
std::unique_ptr<Session> CreateSQLiteSession();
// An ODBC session; without "ODBCDriver" or "ConnectionString" in the parameters it uses defaultDriver
// ("FreeTDS" for the "MSSQL" driver name).
std::unique_ptr<Session> CreateOdbcSession(const QString& defaultDriver = QString());

}  // namespace platform::db
