// The transfer of the HTTP client on Qt Network. Built as a module of its own (tabulix_http.so),
// loaded by HttpClient at the first request. The answer is read by HttpReplyParser, which refuses
// malformed framing; an answer that ends with its connection is complete only when the server
// closed it, not when the connection was reset. Redirects are followed a few times, never from
// https to http.
#include <QEventLoop>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpReplyParser.h"

namespace platform {

namespace {

constexpr int kMaxRedirects = 5;

QByteArray RequestText(const QUrl& url, const QString& userAgent, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    QByteArray text = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!userAgent.isEmpty())
        text += "User-Agent: " + userAgent.toLatin1() + "\r\n";
    for (const auto& header : headers)
        text += header.first + ": " + header.second + "\r\n";
    text += "Connection: close\r\n\r\n";
    return text;
}

// Header values and names cannot carry a line break into the request.
bool Clean(const QByteArray& text) { return !text.contains('\r') && !text.contains('\n'); }

// A second descriptor of a connection: Qt reads a reset as an end of the stream and closes its own,
// while this one still tells how the connection ended.
class ConnectionWatch {
public:
    ConnectionWatch() = default;
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;
    ~ConnectionWatch() { Release(); }

    void Watch(qintptr descriptor)
    {
        Release();
        if (descriptor >= 0)
            fd_ = ::dup(int(descriptor));
    }
    // The server reset the connection (a close of its own leaves it half open on this side).
    bool WasReset() const
    {
        tcp_info info{};
        socklen_t size = sizeof info;
        return fd_ >= 0 && ::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 && info.tcpi_state == TCP_CLOSE;
    }
    void Release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

}  // namespace

HttpResult HttpTransfer(HttpClient& client, const QUrl& firstUrl)
{
    HttpResult result;
    for (const auto& header : client.headers_)
        if (!Clean(header.first) || !Clean(header.second) || !Clean(client.userAgent_.toLatin1())) {
            result.errorText = QStringLiteral("A header holds a line break");
            return result;
        }

    client.busy_ = true;
    client.abortRequested_ = false;
    QEventLoop loop;
    client.loop_ = &loop;
    // One deadline for the whole request, redirects included.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(client.timeoutMs_);
    auto finish = [&](HttpResult::Status status, const QString& text) {
        result.status = status;
        result.errorText = text;
        deadline.stop();
        client.loop_ = nullptr;
        client.busy_ = false;
        return result;
    };

    QUrl url = firstUrl;
    for (int hop = 0;; ++hop) {
        const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        std::unique_ptr<QTcpSocket> socket = https ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
        socket->setProxy(QNetworkProxy::NoProxy);
        // The socket reads ahead only this far; an answer that never ends costs no more than the limit.
        socket->setReadBufferSize(HttpClient::kReadAheadBytes);
        HttpReplyParser parser(client.maxBodyBytes_);
        bool closed = false;
        QString socketError;
        ConnectionWatch watch;
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, [&] { watch.Watch(socket->socketDescriptor()); });
        auto reading = [&] {
            const auto state = parser.CurrentState();
            return state != HttpReplyParser::State::Done && state != HttpReplyParser::State::Failed &&
                   !(parser.HeadDone() && (parser.Status() < 200 || parser.Status() > 299));
        };
        QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
            while (reading() && socket->bytesAvailable() > 0)
                parser.Feed(socket->read(HttpClient::kReadAheadBytes));
            if (!reading())
                loop.quit();
        });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, [&] {
            closed = true;
            loop.quit();
        });
        QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) {
                closed = true;
            } else {
                socketError = socket->errorString();
            }
            loop.quit();
        });
        const QByteArray request = RequestText(url, client.userAgent_, client.headers_);
        auto send = [&] { socket->write(request); };
        if (https) {
            auto* ssl = static_cast<QSslSocket*>(socket.get());
            QObject::connect(ssl, &QSslSocket::encrypted, &loop, send);
            QObject::connect(ssl, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
                for (const QSslError& e : errors)
                    socketError += (socketError.isEmpty() ? QString() : QStringLiteral("; ")) + e.errorString();
            });
            ssl->connectToHostEncrypted(url.host(), quint16(url.port(443)));
        } else {
            QObject::connect(socket.get(), &QTcpSocket::connected, &loop, send);
            socket->connectToHost(url.host(), quint16(url.port(80)));
        }

        while (reading() && !closed && socketError.isEmpty() && deadline.isActive() && !client.abortRequested_)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        bool cut = false;
        if (closed) {
            while (reading() && socket->bytesAvailable() > 0)
                parser.Feed(socket->read(HttpClient::kReadAheadBytes));
            // An answer that ends with its connection is whole only when the server closed it.
            cut = reading() && watch.WasReset();
            if (reading() && !cut)
                parser.Finish();
        }
        socket->abort();
        watch.Release();

        if (client.abortRequested_)
            return finish(HttpResult::Status::Aborted, QStringLiteral("Request aborted"));
        result.httpStatus = parser.Status();
        if (parser.TooLarge())
            return finish(HttpResult::Status::TooLarge,
                          QStringLiteral("The answer is larger than %1 bytes").arg(client.maxBodyBytes_));
        // A refused connection or a failed handshake says so, not that the connection closed.
        if (!parser.HeadDone() && !socketError.isEmpty())
            return finish(HttpResult::Status::NetworkError, socketError);
        if (parser.CurrentState() == HttpReplyParser::State::Failed)
            return finish(HttpResult::Status::NetworkError, parser.Error());
        if (cut)
            return finish(HttpResult::Status::NetworkError,
                          QStringLiteral("The connection was reset before the answer was complete"));
        const int status = parser.Status();
        if (parser.HeadDone() && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)) {
            const QUrl next = url.resolved(QUrl(QString::fromLatin1(parser.Header("Location"))));
            const QString scheme = next.scheme().toLower();
            const QString where = next.toDisplayString();
            if (hop >= kMaxRedirects)
                return finish(HttpResult::Status::HttpError,
                              QStringLiteral("HTTP status %1: more than %2 redirects").arg(status).arg(kMaxRedirects));
            if (!next.isValid() || next.host().isEmpty() ||
                (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
                return finish(HttpResult::Status::HttpError,
                              QStringLiteral("HTTP status %1: the redirect to \"%2\" was refused, it is no web address")
                                  .arg(status)
                                  .arg(where));
            if (https && scheme == QLatin1String("http"))
                return finish(HttpResult::Status::HttpError,
                              QStringLiteral("HTTP status %1: the redirect to the non-https address \"%2\" was refused")
                                  .arg(status)
                                  .arg(where));
            url = next;
            continue;
        }
        if (parser.HeadDone() && (status < 200 || status > 299))
            return finish(HttpResult::Status::HttpError, QStringLiteral("HTTP status %1").arg(status));
        if (parser.CurrentState() == HttpReplyParser::State::Done) {
            result.body = parser.Body();
            return finish(HttpResult::Status::Ok, QString());
        }
        if (!socketError.isEmpty())
            return finish(HttpResult::Status::NetworkError, socketError);
        result.httpStatus = 0;
        return finish(HttpResult::Status::Timeout, QStringLiteral("No answer within %1 ms").arg(client.timeoutMs_));
    }
}

}  // namespace platform

// The module's entry, looked up by name.
extern "C" Q_DECL_EXPORT platform::HttpResult tabulix_http_transfer(platform::HttpClient& client, const QUrl& url)
{
    return platform::HttpTransfer(client, url);
}
