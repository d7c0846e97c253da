#include "platform/db/BuiltInDrivers.h"

namespace platform::db {

void RegisterBuiltInDrivers()
{
    RegisterDriver(QStringLiteral("IB"), CreateFirebirdSession);
    RegisterDriver(QStringLiteral("FB"), CreateFirebirdSession);
    RegisterDriver(QStringLiteral("SQLite"), CreateSQLiteSession);
    RegisterDriver(QStringLiteral("MSSQL"), [] { return CreateOdbcSession(QStringLiteral("FreeTDS")); });
    RegisterDriver(QStringLiteral("ODBC"), [] { return CreateOdbcSession(); });
}

}  // namespace platform::db
