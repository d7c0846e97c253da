/*
 * Registers the built-in backends under their driver names. Each session factory is wrapped so
 * that the backend's client library is loaded first, and a failed load becomes an EDatabaseError
 * naming the backend and the library file. One Firebird factory and one services backend serve
 * both "IB" and "FB". "MSSQL" is the ODBC session with FreeTDS as its default driver.
 */
#include "platform/db/BuiltInDrivers.h"

#include "platform/db/ClientLibraries.h"
#include "platform/db/DatabaseServices.h"
#include "platform/db/FirebirdServices.h"
#include "platform/db/FirebirdStatus.h"

namespace platform::db {

namespace {

// A session of a backend whose client library can be opened; else the error says which is missing.
DriverFactory WithClientLibrary(LazyLibrary& library, const char* what, DriverFactory create)
{
    // The library is captured by reference, so it must outlive every factory. Load runs each time
    // a session is created, not at registration, so a missing library only fails the connection
    // that needs it.
    return [&library, what, create = std::move(create)]() {
        QString error;
        if (!library.Load(&error))
            throw EDatabaseError(QStringLiteral("The %1 client library (%2) cannot be loaded: %3")
                                     .arg(QLatin1String(what), QLatin1String(library.Soname()), error));
        return create();
    };
}

}  // namespace

void RegisterBuiltInDrivers()
{
    // One factory object is shared by both names, so "IB" and "FB" load the same library and
    // create the same session type.
    const DriverFactory firebird = WithClientLibrary(FbClientLibrary(), "Firebird", CreateFirebirdSession);
    RegisterDriver(QStringLiteral("IB"), firebird);
    RegisterDriver(QStringLiteral("FB"), firebird);
    RegisterDriver(QStringLiteral("SQLite"), WithClientLibrary(SQLiteLibrary(), "SQLite", CreateSQLiteSession));
    RegisterDriver(QStringLiteral("MSSQL"), WithClientLibrary(OdbcLibrary(), "ODBC", [] {
                       return CreateOdbcSession(QStringLiteral("FreeTDS"));
                   }));
    RegisterDriver(QStringLiteral("ODBC"),
                   WithClientLibrary(OdbcLibrary(), "ODBC", [] { return CreateOdbcSession(); }));

    ServicesBackend firebirdServices;
    firebirdServices.open = [](const QString& server, const QString& user, const QString& password) {
        return std::unique_ptr<DatabaseServices>(std::make_unique<FirebirdServices>(server, user, password));
    };
    firebirdServices.loadedClient = LoadedFirebirdClient;
    // The services registry passes the status code as qint64; it is narrowed back to ISC_STATUS
    // for the Firebird check.
    firebirdServices.serverNotReady = [](qint64 code) { return IsServerNotReady(ISC_STATUS(code)); };
    RegisterServices(QStringLiteral("IB"), firebirdServices);
    RegisterServices(QStringLiteral("FB"), firebirdServices);
}

}  // namespace platform::db
