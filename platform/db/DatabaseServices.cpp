/*
 * Keeps one process-wide table of services backends keyed by driver name, filled by
 * RegisterServices, and answers every lookup from it.
 */
#include "platform/db/DatabaseServices.h"

#include <QHash>

#include "platform/db/DbTypes.h"

namespace platform::db {

namespace {
QHash<QString, ServicesBackend>& Registry()
{
    // A function-local static is built on first use, whatever order files run their static
    // initialization in.
    static QHash<QString, ServicesBackend> registry;
    return registry;
}
}  // namespace

void RegisterServices(const QString& driverName, ServicesBackend backend)
{
    // Registering a name again replaces its earlier backend.
    Registry().insert(driverName, std::move(backend));
}

bool ServicesRegistered(const QString& driverName) { return Registry().contains(driverName); }

std::unique_ptr<DatabaseServices> OpenServices(const QString& driverName, const QString& server, const QString& user,
                                               const QString& password)
{
    const auto it = Registry().constFind(driverName);
    // An unknown driver and a backend without an open callback both raise.
    if (it == Registry().constEnd() || !it->open)
        throw EDatabaseError(QStringLiteral("No services manager is registered for driver '%1'").arg(driverName));
    return it->open(server, user, password);
}

FirebirdClient LoadedClient(const QString& driverName)
{
    const auto it = Registry().constFind(driverName);
    // An unknown driver or a missing callback gives an empty FirebirdClient.
    return it != Registry().constEnd() && it->loadedClient ? it->loadedClient() : FirebirdClient();
}

bool IsServerNotReady(const QString& driverName, qint64 code)
{
    const auto it = Registry().constFind(driverName);
    // An unknown driver or a missing callback answers false.
    return it != Registry().constEnd() && it->serverNotReady && it->serverNotReady(code);
}

}  // namespace platform::db
