#include "platform/db/FirebirdServices.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/db/DbTypes.h"
#include "platform/db/FbClient.h"
#include "platform/db/FirebirdStatus.h"

namespace platform::db {

namespace {

// The sockets the process holds: descriptor and the kernel's name of the socket.
std::vector<std::pair<int, QByteArray>> OpenSockets()
{
    std::vector<std::pair<int, QByteArray>> sockets;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return sockets;
    while (const dirent* entry = ::readdir(dir)) {
        char target[64] = {};
        const QByteArray path = QByteArrayLiteral("/proc/self/fd/") + entry->d_name;
        const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
        if (n > 0 && qstrncmp(target, "socket:", 7) == 0)
            sockets.emplace_back(atoi(entry->d_name), QByteArray(target, int(n)));
    }
    ::closedir(dir);
    return sockets;
}

// Ends a call on the services manager that waits longer than the seconds: the client library has no
// time-out of its own after the attach, so the connection's sockets are shut down, and the call
// returns with a network error. Fired() tells it happened.
class ServicesDeadline {
public:
    ServicesDeadline(const std::vector<int>& sockets, int seconds)
    {
        if (sockets.empty())
            return;
        thread_ = std::thread([this, sockets, seconds] {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
                return;
            fired_ = true;
            for (int fd : sockets)
                ::shutdown(fd, SHUT_RDWR);
        });
    }
    ~ServicesDeadline()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    bool Fired()
    {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool done_ = false;
    bool fired_ = false;
};

}  // namespace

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
    spb.append(char(isc_spb_connect_timeout)).append(char(4));
    for (int shift = 0; shift < 32; shift += 8)
        spb.append(char((timeout_ >> shift) & 0xFF));
    const auto before = OpenSockets();
    const auto start = std::chrono::steady_clock::now();
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = 0;
    if (Fb().isc_service_attach(status, 0, name.constData(), &handle, ushort(spb.size()), spb.constData())) {
        // The client tells a time-out as a rejected connection; it is a server that does not answer.
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeout_ * 900))
            RaiseSilent();
        RaiseFirebirdStatus(status);
    }
    handle_ = handle;
    // The attachment's own connection: the sockets the attach opened.
    sockets_.clear();
    for (const auto& socket : OpenSockets())
        if (std::find(before.begin(), before.end(), socket) == before.end())
            sockets_.push_back(socket.first);
}

void FirebirdServices::Detach()
{
    if (!handle_)
        return;
    ISC_STATUS_ARRAY status;
    isc_svc_handle handle = handle_;
    handle_ = 0;
    const ServicesDeadline deadline(sockets_, timeout_);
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
    ServicesDeadline deadline(sockets_, timeout_);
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
