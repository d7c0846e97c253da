#include "platform/db/FirebirdSockets.h"

#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace platform::db {

SocketIds OpenSockets()
{
    SocketIds sockets;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return sockets;
    while (const dirent* entry = ::readdir(dir)) {
        char target[64] = {};
        const QByteArray path = QByteArrayLiteral("/proc/self/fd/") + entry->d_name;
        const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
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
        if (std::find(before.begin(), before.end(), socket) != before.end())
            continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(socket.first, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            (address.ss_family == AF_INET || address.ss_family == AF_INET6))
            sockets.push_back(socket.first);
    }
    return sockets;
}

SocketDeadline::SocketDeadline(int seconds, std::function<std::vector<int>()> sockets)
{
    thread_ = std::thread([this, seconds, sockets = std::move(sockets)] {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
            return;
        fired_ = true;
        for (int fd : sockets())
            ::shutdown(fd, SHUT_RDWR);
    });
}

SocketDeadline::~SocketDeadline()
{
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool SocketDeadline::Fired()
{
    std::lock_guard lock(mutex_);
    return fired_;
}

}  // namespace platform::db
