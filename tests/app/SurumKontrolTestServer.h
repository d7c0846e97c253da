#pragma once
// A small HTTP server for the tests, on 127.0.0.1 with a free port, answering per path: a status
// with a body, nothing at all (a hang, left open until the server goes), an endless body without
// a length (a stream), counting the bytes it could hand to the connection until the client closed,
// bytes given whole (raw, then the connection closes, or is reset), or header lines without end (a
// flood).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace testsupport {

class LocalHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hang = false;
        bool stream = false;
        QByteArray raw;
        bool flood = false;
        bool reset = false;  // raw bytes, then a reset instead of a close
    };

    // Bytes of streamed bodies the connection took, and the most a stream sends before it gives up.
    qint64 streamedBytes = 0;
    static constexpr qint64 kStreamCap = 256ll * 1024 * 1024;

    LocalHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
    }
    ~LocalHttpServer() override
    {
        for (const QPointer<QTcpSocket>& socket : open_)
            if (socket)
                socket->abort();
    }

    bool Listening() const { return server_.isListening(); }
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    void Route(const QString& path, const Answer& answer) { routes_[path] = answer; }

    // Request targets received so far ("/path?query").
    QStringList requests;

    // An address on which nobody listens.
    static QString ClosedUrl(const QString& path)
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }

private:
    void Accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            open_.append(socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Read(QTcpSocket* socket)
    {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffers_.remove(socket);
        const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
        requests.append(target);
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        const auto found = routes_.constFind(path);
        const Answer answer = found != routes_.constEnd() ? *found : Answer{404, "Not Found", false};
        if (answer.hang)
            return;
        if (answer.stream || answer.flood) {
            Stream(socket, answer.flood);
            return;
        }
        if (!answer.raw.isEmpty()) {
            socket->write(answer.raw);
            if (answer.reset) {
                socket->flush();
                // Once the bytes have reached the client, the connection ends in a reset.
                QTimer::singleShot(100, socket, [socket] {
                    const linger abortive{1, 0};
                    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
                    socket->abort();
                });
                return;
            }
            socket->disconnectFromHost();
            return;
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status == 200 ? " OK" : " Error") +
                           "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    // Headers without a length, then chunks for as long as the client reads (or, for a flood, header
    // lines). A small send buffer keeps what the kernel holds for the client small, so the count
    // shows what the client read.
    void Stream(QTcpSocket* socket, bool flood)
    {
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 16 * 1024);
        socket->write(flood ? "HTTP/1.1 200 OK\r\n"
                            : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");
        QByteArray chunk(16 * 1024, 'x');
        if (flood)
            for (qsizetype at = 0; at + 8 <= chunk.size(); at += 8)
                chunk.replace(at, 8, QByteArrayLiteral("X-A: b\r\n"));
        auto more = [this, socket, chunk] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size() &&
                   streamedBytes < kStreamCap)
                socket->write(chunk);
            if (streamedBytes >= kStreamCap)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, this, [this, more](qint64 written) {
            streamedBytes += written;
            more();
        });
        more();
    }

    QTcpServer server_;
    QHash<QString, Answer> routes_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<QPointer<QTcpSocket>> open_;
};

}  // namespace testsupport
