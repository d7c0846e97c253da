#pragma once
// libfbclient waits without end for a server that took the connection and keeps silent after its first
// answer, and a services call has no way to be cancelled: shutting down the connection's sockets ends
// such a wait with a network error.
#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::db {

// The process's sockets: descriptor and the kernel's name of the socket.
using SocketIds = std::vector<std::pair<int, QByteArray>>;
SocketIds OpenSockets();
// The TCP sockets open now that were not open before.
std::vector<int> NewTcpSockets(const SocketIds& before);

// After the seconds, shuts down the sockets that sockets() names then, unless it ends first. Counted
// from the last bytes the sockets received instead when untilSilent: a server that answers late,
// step by step, is waited for; one that stops answering is not.
class SocketDeadline {
public:
    SocketDeadline(int seconds, std::function<std::vector<int>()> sockets, bool untilSilent = false);
    ~SocketDeadline();
    SocketDeadline(const SocketDeadline&) = delete;
    SocketDeadline& operator=(const SocketDeadline&) = delete;

    bool Fired();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool done_ = false;
    bool fired_ = false;
};

}  // namespace platform::db
