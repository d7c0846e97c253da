/*
 * Sorts Firebird error codes into lost-connection and server-not-ready sets and turns a status
 * vector into a message and an exception. RaiseFirebirdStatus takes the vector's first code,
 * gathers the messages with fb_interpret, and picks EDBConnectionLost or EDatabaseError through
 * IsLostConnection.
 */
#include "platform/db/FirebirdStatus.h"

#include <QStringList>

#include "platform/db/DbTypes.h"
#include "platform/db/FbClient.h"

namespace platform::db {

bool IsLostConnection(ISC_STATUS code)
{
    return code == isc_network_error || code == isc_net_read_err || code == isc_net_write_err ||
           code == isc_lost_db_connection || code == isc_shutdown || code == isc_att_shutdown ||
           code == isc_net_connect_err || code == isc_net_connect_listen_err;
}

bool IsServerNotReady(ISC_STATUS code)
{
    // Shares the network codes with IsLostConnection but adds the codes of a server that is
    // shutting down or unavailable, and leaves out those of a lost or shut attachment.
    return code == isc_network_error || code == isc_net_connect_err || code == isc_net_connect_listen_err ||
           code == isc_net_read_err || code == isc_net_write_err || code == isc_shutdown || code == isc_shutinprog ||
           code == isc_unavailable;
}

QString FirebirdStatusMessage(const ISC_STATUS* status)
{
    QStringList parts;
    const ISC_STATUS* vector = status;
    char buffer[1024];
    // fb_interpret moves vector past each message it formats and returns 0 once none is left,
    // ending the loop.
    while (Fb().fb_interpret(buffer, sizeof buffer, &vector) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(QLatin1Char('\n'));
}

void RaiseFirebirdStatus(const ISC_STATUS* status, const QString& sql)
{
    // status[1] is the vector's first error code; status[0] is 1 for an error vector.
    const ISC_STATUS code = status[1];
    QString message = FirebirdStatusMessage(status);
    if (IsLostConnection(code)) {
        // The phrase is added only when the server's message lacks it, so callers can look for it
        // without finding it twice.
        if (!message.contains(QLatin1String("connection lost"), Qt::CaseInsensitive))
            message += QStringLiteral("\nconnection lost to database");
        throw EDBConnectionLost(message, sql, code);
    }
    throw EDatabaseError(message, sql, code);
}

}  // namespace platform::db
