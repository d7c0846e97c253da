#pragma once
// Errors of libfbclient's C API: the server's message from a status vector, and which error codes
// mean that the connection to the server is gone.
#include <ibase.h>

#include <QString>

namespace platform::db {

// Added to a lost connection's message when it was lost during a commit: the server may have committed
// before its reply was lost, so the data must be checked before anyone enters it again.
inline constexpr char kCommitOutcomeUnknown[] =
    "the outcome of the commit is unknown: the server may have committed the transaction";

// The network failed or the server shut the attachment down.
bool IsLostConnection(ISC_STATUS code);
// The server does not take connections yet (not reachable, starting or shutting down).
bool IsServerNotReady(ISC_STATUS code);
// The messages of a status vector, one per line.
QString FirebirdStatusMessage(const ISC_STATUS* status);
// Raises the status vector's error: EDBConnectionLost for a lost connection, else EDatabaseError,
// with its first error code.
[[noreturn]] void RaiseFirebirdStatus(const ISC_STATUS* status, const QString& sql = QString());
// Raises when the status vector holds an error.
inline void CheckFirebirdStatus(const ISC_STATUS* status, const QString& sql = QString())
{
    if (status[0] == 1 && status[1] != 0)
        RaiseFirebirdStatus(status, sql);
}

}  // namespace platform::db
