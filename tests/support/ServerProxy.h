#pragma once
// A proxy on 127.0.0.1 in front of the Firebird server (127.0.0.1:3050) that a test makes fail at a
// moment of its choice: silent (it takes no more bytes from either side, so the connections stay open
// but nothing answers), deaf (requests still reach the server, its replies are thrown away) or cut (its
// connections are closed), also after a number of the server's replies. Connections made while it
// fails fail the same way. A proxy left failing for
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
#include <thread>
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
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            if (mode != Mode::Silent)
                for (int fd : open_)
                    fds.push_back({fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 50) <= 0)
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
    }

    // Copies what arrived on one socket to its partner (client and server stand side by side); a deaf
    // proxy reads the server's bytes and drops them.
    bool Forward(int fd, Mode mode)
    {
        size_t at = 0;
        while (open_[at] != fd)
            ++at;
        const int to = open_[at ^ 1];
        char buffer[65536];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        const bool fromServer = at % 2 == 1;
        if (mode == Mode::Deaf && fromServer)
            return true;
        if (fromServer && repliesLeft_ > 0 && --repliesLeft_ == 0)
            mode_ = Mode::Silent;
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t n = ::send(to, buffer + sent, size_t(got - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // A connection that one side ended: both its sockets go, the other connections stay.
    void ClosePair(int fd)
    {
        size_t at = 0;
        while (open_[at] != fd)
            ++at;
        at &= ~size_t(1);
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
    }

    int listener_ = -1;
    int port_ = 0;
    std::vector<int> open_;
    std::thread thread_;
    std::atomic<Mode> mode_{Mode::Forward};
    std::atomic<bool> stop_{false}, cut_{false}, released_{false};
    std::atomic<int> repliesLeft_{0};
};

}  // namespace testsupport
