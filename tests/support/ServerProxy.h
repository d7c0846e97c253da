#pragma once
// A proxy on 127.0.0.1 in front of the Firebird server (127.0.0.1:3050) that a test makes fail at a
// moment of its choice: silent (it takes no more bytes from either side, so the connections stay open
// but nothing answers), deaf (requests still reach the server, its replies are thrown away) or cut (its
// connections are closed), also after a number of the server's replies. Connections made while it
// fails fail the same way. Connections made later (a second attachment the client opens by itself) can
// be given their own fault: silent after some replies, or each reply late. A proxy left failing for
// a minute cuts its connections itself, so that a client that waits without end still ends;
// Released() tells it happened.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/FirebirdTestDatabase.h"

namespace testsupport {

class ServerProxy {
public:
    ServerProxy()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~ServerProxy()
    {
        stop_ = true;
        thread_.join();
        CloseAll();
        ::close(listener_);
    }
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    int Port() const { return port_; }
    void Silence() { mode_ = Mode::Silent; }
    void Deafen() { mode_ = Mode::Deaf; }
    void Cut() { cut_ = true; }
    // Goes silent once the server has sent that many replies (reads of its bytes) on new connections.
    void SilenceAfterReplies(int replies) { repliesLeft_ = replies; }
    bool Released() const { return released_; }

    // What connections made from now on do; the ones open now keep forwarding.
    struct LaterFault {
        int silentAfterReplies = 0;  // goes silent once the server sent that many replies on it
        int replyDelayMs = 0;        // each of the server's replies reaches the client that late
        bool spared = false;         // forwards whatever the proxy does to the others
    };
    void FaultLaterConnections(LaterFault fault)
    {
        std::lock_guard lock(mutex_);
        later_ = fault;
        laterSet_ = true;
    }
    // How many replies the server sent on the connection that closed last, and how many connections
    // were made in all.
    int RepliesOfLastClosed() const { return lastClosedReplies_; }
    int Connections() const { return connections_; }

    // The server as the services manager names it: "127.0.0.1/port".
    QString Server() const { return QStringLiteral("127.0.0.1/%1").arg(port_); }

    // The parameters of a connection to the test database through the proxy.
    QStringList Params(int receiveTimeout) const
    {
        const QString database = FirebirdDatabase();
        return {"Server=127.0.0.1",
                QString("Port=%1").arg(port_),
                "Database=" + database.section(QLatin1Char(':'), 1),
                "User_Name=" + FirebirdUser(),
                "Password=" + FirebirdPassword(),
                QString("ReceiveTimeout=%1").arg(receiveTimeout)};
    }

private:
    enum class Mode { Forward, Silent, Deaf };

    struct Link {
        LaterFault fault;
        int replies = 0;
        bool silent = false;
        std::chrono::steady_clock::time_point silentSince;
        std::deque<std::pair<std::chrono::steady_clock::time_point, std::vector<char>>> late;  // to the client
    };

    void Run()
    {
        auto failingSince = std::chrono::steady_clock::now();
        while (!stop_) {
            if (cut_.exchange(false))
                CloseAll();
            const Mode mode = mode_;
            if (mode == Mode::Forward)
                failingSince = std::chrono::steady_clock::now();
            else if (!released_ && std::chrono::steady_clock::now() - failingSince > std::chrono::seconds(60)) {
                released_ = true;
                CloseAll();
            }
            SendLateReplies();
            for (size_t i = 0; i < links_.size(); ++i)
                if (links_[i].silent &&
                    std::chrono::steady_clock::now() - links_[i].silentSince > std::chrono::seconds(60)) {
                    released_ = true;
                    ClosePair(open_[2 * i]);
                    break;
                }
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (size_t i = 0; i < open_.size(); ++i)
                if (mode != Mode::Silent || links_[i / 2].fault.spared)
                    if (!links_[i / 2].silent)
                        fds.push_back({open_[i], POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN)
                Accept();
            for (size_t i = 1; i < fds.size(); ++i)
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    if (!Forward(fds[i].fd, mode)) {
                        ClosePair(fds[i].fd);
                        break;
                    }
        }
    }

    void Accept()
    {
        const int client = ::accept(listener_, nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(3050);
        if (client < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        open_.push_back(client);
        open_.push_back(server);
        Link link;
        {
            std::lock_guard lock(mutex_);
            if (laterSet_)
                link.fault = later_;
        }
        links_.push_back(std::move(link));
        ++connections_;
    }

    // Copies what arrived on one socket to its partner (client and server stand side by side); a deaf
    // proxy reads the server's bytes and drops them.
    bool Forward(int fd, Mode mode)
    {
        size_t at = 0;
        while (open_[at] != fd)
            ++at;
        const int to = open_[at ^ 1];
        Link& link = links_[at / 2];
        char buffer[65536];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        const bool fromServer = at % 2 == 1;
        if (mode == Mode::Deaf && fromServer && !link.fault.spared)
            return true;
        if (fromServer && repliesLeft_ > 0 && --repliesLeft_ == 0)
            mode_ = Mode::Silent;
        if (fromServer) {
            ++link.replies;
            if (link.fault.silentAfterReplies > 0 && link.replies >= link.fault.silentAfterReplies && !link.silent) {
                link.silent = true;
                link.silentSince = std::chrono::steady_clock::now();
            }
            if (link.fault.replyDelayMs > 0) {
                link.late.emplace_back(
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(link.fault.replyDelayMs),
                    std::vector<char>(buffer, buffer + got));
                return true;
            }
        }
        return Send(to, buffer, size_t(got));
    }

    static bool Send(int to, const char* bytes, size_t size)
    {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(to, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    void SendLateReplies()
    {
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < links_.size(); ++i)
            while (!links_[i].late.empty() && links_[i].late.front().first <= now) {
                const std::vector<char>& bytes = links_[i].late.front().second;
                Send(open_[2 * i], bytes.data(), bytes.size());
                links_[i].late.pop_front();
            }
    }

    // A connection that one side ended: both its sockets go, the other connections stay.
    void ClosePair(int fd)
    {
        size_t at = 0;
        while (open_[at] != fd)
            ++at;
        at &= ~size_t(1);
        lastClosedReplies_ = links_[at / 2].replies;
        links_.erase(links_.begin() + std::ptrdiff_t(at / 2));
        for (size_t i = at; i < at + 2; ++i) {
            ::shutdown(open_[i], SHUT_RDWR);
            ::close(open_[i]);
        }
        open_.erase(open_.begin() + std::ptrdiff_t(at), open_.begin() + std::ptrdiff_t(at) + 2);
    }

    void CloseAll()
    {
        for (int fd : open_) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
        open_.clear();
        links_.clear();
    }

    int listener_ = -1;
    int port_ = 0;
    std::vector<int> open_;
    std::vector<Link> links_;  // one per pair in open_
    std::mutex mutex_;
    LaterFault later_;
    bool laterSet_ = false;
    std::atomic<int> lastClosedReplies_{0}, connections_{0};
    std::thread thread_;
    std::atomic<Mode> mode_{Mode::Forward};
    std::atomic<bool> stop_{false}, cut_{false}, released_{false};
    std::atomic<int> repliesLeft_{0};
};

}  // namespace testsupport
