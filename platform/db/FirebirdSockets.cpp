/*
 * Finds the sockets a client call opened, by comparing the process's descriptors before and after
 * it, and shuts them down from a watcher thread once a deadline passes. OpenSockets reads
 * /proc/self/fd, and NewTcpSockets compares that with a snapshot and keeps the internet-family
 * sockets. Each SocketDeadline runs one thread that waits under its mutex until the destructor
 * sets done_ or the time runs out. The sockets callback is called again when the deadline fires,
 * so sockets opened during the wait are shut down too, and Fired tells the caller afterwards
 * whether that happened.
 */
#include "platform/db/FirebirdSockets.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

namespace platform::db {

SocketIds OpenSockets()
{
    SocketIds sockets;
    // When /proc cannot be opened the list is empty, so NewTcpSockets then counts every open
    // internet socket as new.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return sockets;
    while (const dirent* entry = ::readdir(dir)) {
        // The buffer is zeroed and readlink may fill one byte less than its size, so target stays
        // NUL-terminated for qstrncmp; entries such as "." and ".." are no links and give n <= 0.
        char target[64] = {};
        const QByteArray path = QByteArrayLiteral("/proc/self/fd/") + entry->d_name;
        const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
        // Only links named "socket:..." count; the kernel's name is kept with the descriptor, so a
        // descriptor number that was closed and reused for another socket does not match its entry
        // in the snapshot.
        if (n > 0 && qstrncmp(target, "socket:", 7) == 0)
            sockets.emplace_back(std::atoi(entry->d_name), QByteArray(target, int(n)));
    }
    ::closedir(dir);
    return sockets;
}

std::vector<int> NewTcpSockets(const SocketIds& before)
{
    std::vector<int> sockets;
    for (const auto& socket : OpenSockets()) {
        // An old socket is one whose descriptor and kernel name both equal a pair in the snapshot;
        // a reused number with a new name counts as new.
        if (std::find(before.begin(), before.end(), socket) != before.end())
            continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        // getsockname filters out Unix-domain and other families, keeping IPv4 and IPv6; it also
        // fails for a descriptor closed since OpenSockets read it, which is then skipped.
        if (::getsockname(socket.first, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            (address.ss_family == AF_INET || address.ss_family == AF_INET6))
            sockets.push_back(socket.first);
    }
    return sockets;
}

namespace {

// Milliseconds since the socket last received bytes; none when the system does not tell.
std::optional<std::chrono::milliseconds> SinceLastReceived(int fd)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    // A kernel that fills less than this build's tcp_info gives no answer, rather than a field
    // read from outside what it wrote.
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 || length < sizeof info)
        return std::nullopt;
    // tcpi_last_data_recv is already a count of milliseconds.
    return std::chrono::milliseconds(info.tcpi_last_data_recv);
}

}  // namespace

SocketDeadline::SocketDeadline(int seconds, std::function<std::vector<int>()> sockets, bool untilSilent)
{
    // The thread captures this; the destructor joins it before any member is destroyed, so the
    // captured pointer stays valid for the thread's whole life.
    thread_ = std::thread([this, seconds, untilSilent, sockets = std::move(sockets)] {
        using Clock = std::chrono::steady_clock;
        const auto bound = std::chrono::seconds(seconds);
        // heard starts at construction, so without untilSilent the sockets are shut down that many
        // seconds after the constructor, e.g. 30 s for seconds = 30.
        auto heard = Clock::now();
        std::unique_lock lock(mutex_);
        for (;;) {
            // With untilSilent the thread wakes at least every 100 ms to read the receive times,
            // so each reply that moves heard forward also moves the deadline.
            const auto wake =
                untilSilent ? std::min(heard + bound, Clock::now() + std::chrono::milliseconds(100)) : heard + bound;
            // The predicate is true only once the destructor set done_, which ends the thread with
            // nothing shut down; a timed-out wait falls through to the check below.
            if (wake_.wait_until(lock, wake, [this] { return done_; }))
                return;
            const auto now = Clock::now();
            if (untilSilent)
                for (int fd : sockets())
                    if (const auto since = SinceLastReceived(fd))
                        heard = std::max(heard, now - *since);
            // E.g. seconds = 10 and the last bytes 10.05 s ago: the wait is over and the deadline
            // fires.
            if (now - heard >= bound)
                break;
        }
        // fired_ is set with the mutex still held, before the shutdown, so a caller whose blocked
        // call fails because of that shutdown sees Fired() true.
        fired_ = true;
        // shutdown, not close: the descriptors stay the client library's own, and its blocked read
        // or write ends with an error.
        for (int fd : sockets())
            ::shutdown(fd, SHUT_RDWR);
    });
}

SocketDeadline::~SocketDeadline()
{
    {
        std::lock_guard lock(mutex_);
        // done_ is set under the mutex, so the thread cannot miss it between testing the predicate
        // and going to sleep.
        done_ = true;
    }
    wake_.notify_all();
    // join waits for the thread to end; a shutdown already under way finishes first.
    thread_.join();
}

bool SocketDeadline::Fired()
{
    std::lock_guard lock(mutex_);
    return fired_;
}

}  // namespace platform::db
