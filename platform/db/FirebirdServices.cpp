#include "platform/db/FirebirdServices.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <chrono>

#include "platform/db/DbTypes.h"
#include "platform/db/FbClient.h"
#include "platform/db/FirebirdSockets.h"
#include "platform/db/FirebirdStatus.h"

namespace platform::db {

FirebirdClient LoadedFirebirdClient()
{
    FirebirdClient client;
    // The client library is opened on first use; without one there is nothing to tell.
    if (!FbClientLibrary().Load())
        return client;
    // "LI-V6.3.11.33637 Firebird 3.0": the V numbers are the InterBase-compatible version, then the
    // release and build; the product's own version follows the word Firebird.
    char text[256] = {};
    Fb().isc_get_client_version(text);
    const QString reported = QString::fromLatin1(text);
    static const QRegularExpression full(QStringLiteral("V\\d+\\.\\d+\\.(\\d+)\\.(\\d+).*Firebird\\s+(\\d+)\\.(\\d+)"));
    static const QRegularExpression product(QStringLiteral("Firebird\\s+(\\d+(?:\\.\\d+)*)"));
    if (const QRegularExpressionMatch m = full.match(reported); m.hasMatch())
        client.version = QStringList{m.captured(3), m.captured(4), m.captured(1), m.captured(2)}.join(QLatin1Char('.'));
    else if (const QRegularExpressionMatch p = product.match(reported); p.hasMatch())
        client.version = p.captured(1);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(Fb().isc_get_client_version), &info) && info.dli_fname)
        client.file = QString::fromLocal8Bit(info.dli_fname);
    return client;
}

FirebirdServices::FirebirdServices(const QString& server, const QString& user, const QString& password)
    : server_(server.isEmpty() ? QStringLiteral("127.0.0.1") : server), user_(user), password_(password)
{}

FirebirdServices::~FirebirdServices() { Detach(); }

void FirebirdServices::Attach()
{
    if (handle_)
        return;
    const QByteArray name = (server_ + QStringLiteral(":service_mgr")).toUtf8();
    const QByteArray user = user_.toUtf8().left(255);
    const QByteArray password = password_.toUtf8().left(255);
    QByteArray spb;
    spb.append(char(isc_spb_version)).append(char(isc_spb_current_version));
    spb.append(char(isc_spb_user_name)).append(char(user.size())).append(user);
    spb.append(char(isc_spb_password)).append(char(password.size())).append(password);
    // A server that takes the connection and never answers ends the attach after the time-out.
    spb.append(FbInt32Item(char(isc_spb_connect_timeout), timeout_));
    const auto before = OpenSockets();
    const auto start = std::chrono::steady_clock::now();
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = 0;
    SocketDeadline deadline(timeout_, [&before] { return NewTcpSockets(before); });
    if (Fb().isc_service_attach(status, 0, name.constData(), &handle, ushort(spb.size()), spb.constData())) {
        // The client tells its own time-out as a rejected connection; it is a server that does not answer.
        if (deadline.Fired() || std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeout_ * 900))
            RaiseSilent();
        RaiseFirebirdStatus(status);
    }
    handle_ = handle;
    // The attachment's own connection: the sockets the attach opened.
    sockets_ = NewTcpSockets(before);
}

void FirebirdServices::Detach()
{
    if (!handle_)
        return;
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = handle_;
    handle_ = 0;
    const SocketDeadline deadline(timeout_, [sockets = sockets_] { return sockets; });
    Fb().isc_service_detach(status, &handle);
    sockets_.clear();
}

void FirebirdServices::RaiseSilent() const
{
    throw EDBConnectionLost(
        QStringLiteral("The services manager of %1 did not answer within %2 seconds: connection lost")
            .arg(server_)
            .arg(timeout_),
        QString(), isc_network_error);
}

QString FirebirdServices::ServerVersion() { return QueryText(isc_info_svc_server_version); }

QString FirebirdServices::RootDirectory() { return QueryText(isc_info_svc_get_env); }

QString FirebirdServices::QueryText(char item)
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Services manager not attached"));
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = handle_;
    const char request[] = {item};
    char result[1024];
    SocketDeadline deadline(timeout_, [sockets = sockets_] { return sockets; });
    const ISC_STATUS failed =
        Fb().isc_service_query(status, &handle, nullptr, 0, nullptr, sizeof request, request, sizeof result, result);
    // A connection that broke is not watched again: its descriptors may soon name other sockets.
    if (deadline.Fired() || (failed && IsLostConnection(status[1])))
        sockets_.clear();
    if (deadline.Fired())
        RaiseSilent();
    if (failed)
        RaiseFirebirdStatus(status);
    // The item, a two-byte length and the text; never read past what the buffer holds.
    if (result[0] != item)
        throw EDatabaseError(QStringLiteral("The services manager gave no answer to item %1").arg(int(item)));
    const int length = int(Fb().isc_vax_integer(result + 1, 2));
    if (length < 0 || 3 + length > int(sizeof result))
        throw EDatabaseError(QStringLiteral("The services manager's answer does not fit"));
    return QString::fromUtf8(result + 3, length);
}

}  // namespace platform::db
