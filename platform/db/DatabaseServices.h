#pragma once
// A database server's services manager (its version and installation folder) and the client library
// the process loaded, reached by driver name: the backends register them at start-up with the drivers
// (RegisterBuiltInDrivers), so that code above the database layer includes no backend header.
#include <QString>

#include <functional>
#include <memory>

namespace platform::db {

// The client library this process has loaded, as it reports itself.
struct FirebirdClient {
    QString version;  // the product version, "3.0.11.33637"; empty when the library tells none
    QString file;     // the library file the process loaded
};

// The services manager of a server, attached with a user and a password.
class DatabaseServices {
public:
    virtual ~DatabaseServices() = default;
    // Raises EDatabaseError (EDBConnectionLost when the server cannot be reached) with the server's
    // error code.
    virtual void Attach() = 0;
    virtual void Detach() = 0;
    virtual bool Attached() const = 0;
    // Seconds each wait on the server may take (the attach, each question) before it ends with an
    // error; kDefaultTimeout unless set.
    virtual void SetTimeout(int seconds) = 0;
    static constexpr int kDefaultTimeout = 10;
    // "LI-V3.0.11.33703 Firebird 3.0"
    virtual QString ServerVersion() = 0;
    // The server's installation folder, as the server gives it.
    virtual QString RootDirectory() = 0;
};

struct ServicesBackend {
    // The server is "" for this machine's own server, else "host" or "host/port".
    std::function<std::unique_ptr<DatabaseServices>(const QString& server, const QString& user,
                                                    const QString& password)>
        open;
    std::function<FirebirdClient()> loadedClient;
    // The error code says the server takes no connections yet (not reachable, starting or shutting down).
    std::function<bool(qint64 code)> serverNotReady;
};

void RegisterServices(const QString& driverName, ServicesBackend backend);
bool ServicesRegistered(const QString& driverName);
// Raises EDatabaseError when no backend registered services under the name.
std::unique_ptr<DatabaseServices> OpenServices(const QString& driverName, const QString& server, const QString& user,
                                               const QString& password);
// Empty when no backend registered under the name.
FirebirdClient LoadedClient(const QString& driverName);
bool IsServerNotReady(const QString& driverName, qint64 code);

}  // namespace platform::db
