// The HTTP seam the version check stands on, against the local test server.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/net/HttpClient.h"
#include "tests/app/SurumKontrolTestServer.h"

namespace {

using platform::HttpClient;
using platform::HttpResult;
using testsupport::LocalHttpServer;

TEST(SurumKontrolHttp, AnswersAndFailures)
{
    // A single server holds every route. Each case gets a fresh client with the base address, a
    // short timeout and a body cap of 1024 bytes.
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.Route(QStringLiteral("/ok"), {200, "SURUM=1", false});
    // 4096 bytes is over the 1024 cap, so this route gives TooLarge.
    server.Route(QStringLiteral("/big"), {200, QByteArray(4096, 'x'), false});
    server.Route(QStringLiteral("/gone"), {404, "Not Found", false});
    // The third field makes the server never answer, so the client's timeout ends the request, and
    // no status code is set.
    server.Route(QStringLiteral("/hang"), {200, {}, true});
    // Raw answers are sent as written and ignore the status field. /moved sends the client on to
    // /ok, which it follows. /loop points at itself, so the client ends with HttpError and keeps
    // the last status, 301.
    server.Route(QStringLiteral("/moved"), {0, {}, false, false, "HTTP/1.1 302 Found\r\nLocation: /ok\r\n\r\n"});
    server.Route(QStringLiteral("/loop"), {0, {}, false, false, "HTTP/1.1 301 Moved\r\nLocation: /loop\r\n\r\n"});

    struct Case {
        QString address;
        HttpResult::Status status;
        int httpStatus;
    };
    // A relative address is resolved against the base address. The ftp and file schemes are
    // refused as network errors, as is the ClosedUrl address, which cannot be reached.
    const Case cases[] = {
        {server.Url(QStringLiteral("/ok?prg=TBX3")), HttpResult::Status::Ok, 200},
        {QStringLiteral("/ok"), HttpResult::Status::Ok, 200},  // relative: against the base address
        {server.Url(QStringLiteral("/big")), HttpResult::Status::TooLarge, 200},
        {server.Url(QStringLiteral("/gone")), HttpResult::Status::HttpError, 404},
        {server.Url(QStringLiteral("/hang")), HttpResult::Status::Timeout, 0},
        {server.Url(QStringLiteral("/moved")), HttpResult::Status::Ok, 200},
        {server.Url(QStringLiteral("/loop")), HttpResult::Status::HttpError, 301},
        {LocalHttpServer::ClosedUrl(QStringLiteral("/ok")), HttpResult::Status::NetworkError, 0},
        {QStringLiteral("ftp://127.0.0.1/ok"), HttpResult::Status::NetworkError, 0},
        {QStringLiteral("file:///etc/passwd"), HttpResult::Status::NetworkError, 0},
    };
    for (const Case& c : cases) {
        HttpClient client;
        client.SetBaseAddress(QUrl(server.Url(QString())));
        client.SetTimeout(300);
        client.SetMaxBodyBytes(1024);
        const HttpResult result = client.Get(c.address);
        EXPECT_EQ(result.status, c.status) << c.address.toStdString() << " " << result.errorText.toStdString();
        // The status code is not checked for TooLarge.
        if (c.status != HttpResult::Status::TooLarge)
            EXPECT_EQ(result.httpStatus, c.httpStatus) << c.address.toStdString();
        // Only Ok carries a body. Every failure leaves the body empty, even the 404 route that
        // sends "Not Found".
        EXPECT_EQ(result.body, c.status == HttpResult::Status::Ok ? QByteArray("SURUM=1") : QByteArray());
        // The client must not be busy once Get has returned, whatever the outcome.
        EXPECT_FALSE(client.Busy());
    }
    // The first request recorded keeps its query string, so the full path and query reach the
    // server unchanged.
    EXPECT_EQ(server.requests.first(), QStringLiteral("/ok?prg=TBX3"));
}

// An answer without a length that never ends: the client stops reading at its limit, instead of
// letting the network layer buffer all the server sends.
TEST(SurumKontrolHttp, EndlessAnswerStopsAtTheLimit)
{
    LocalHttpServer server;
    // The fourth field makes the server stream without end and without a length, while counting in
    // streamedBytes what it managed to send.
    server.Route(QStringLiteral("/endless"), {200, {}, false, true});
    HttpClient client;
    client.SetTimeout(20000);
    const qint64 limit = 1024 * 1024;
    client.SetMaxBodyBytes(limit);
    const HttpResult result = client.Get(server.Url(QStringLiteral("/endless")));
    EXPECT_EQ(result.status, HttpResult::Status::TooLarge) << result.errorText.toStdString();
    EXPECT_TRUE(result.body.isEmpty());
    // What the server could send before the client closed: the limit, the client's read-ahead and
    // what the kernel buffers on the way.
    EXPECT_GT(server.streamedBytes, limit);
    // The bounds trace the stop. The client read past the 1 MiB limit before giving up, but it
    // closed long before four times that.
    EXPECT_LT(server.streamedBytes, 4 * limit) << server.streamedBytes;
}

TEST(SurumKontrolHttp, AbortEndsAWaitingRequest)
{
    LocalHttpServer server;
    server.Route(QStringLiteral("/hang"), {200, {}, true});
    HttpClient client;
    client.SetTimeout(60000);
    bool busyWhileWaiting = false;
    // The test relies on Get handling events while it waits. The timer fires inside Get, sees the
    // client busy, and Abort ends the request with Aborted well before the timeout.
    QTimer::singleShot(100, [&] {
        busyWhileWaiting = client.Busy();
        client.Abort();
    });
    const HttpResult result = client.Get(server.Url(QStringLiteral("/hang")));
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_EQ(result.status, HttpResult::Status::Aborted);
}

// Framing that is malformed or cut is an error, never a success with whatever body was read.
TEST(SurumKontrolHttp, MalformedFramingIsAnError)
{
    // These two prefixes are the heads that most of the raw answers below are built from.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    struct Case {
        QByteArray raw;
        HttpResult::Status status;
        QByteArray body;
        // With reset set, the server ends the connection with a reset instead of a normal close.
        bool reset = false;  // the connection ends in a reset, not a close
    };
    // Only a body whose end is stated is whole after a reset: by a Content-Length, or by a chunked
    // body ending in a zero chunk. A body ended only by the connection counts as cut. Chunk
    // extensions such as ";x=y" and trailer lines are accepted. Errors include a bad chunk size
    // (non-hex, negative, empty, shorter than its data, or more than 16 hex digits) and a missing
    // last chunk. So are a bad Content-Length (short, non-numeric, negative, or given twice), an
    // unknown transfer coding, and a missing or bad status line or header. A head that is cut off
    // is also an error.
    const Case cases[] = {
        // Ended by the connection, which was reset: cut, whatever was read; with its length, whole.
        {"HTTP/1.0 200 OK\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}, true},
        {ok + "Connection: close\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}, true},
        {ok + "Content-Length: 7\r\n\r\nSURUM=1", HttpResult::Status::Ok, "SURUM=1", true},
        {chunked + "7\r\nSURUM=1\r\n0\r\n\r\n", HttpResult::Status::Ok, "SURUM=1", true},
        {chunked + "3\r\nSUR\r\n4;x=y\r\nUM=1\r\n0\r\nX-T: 1\r\n\r\n", HttpResult::Status::Ok, "SURUM=1"},
        {ok + "Content-Length: 7\r\n\r\nSURUM=1", HttpResult::Status::Ok, "SURUM=1"},
        {"HTTP/1.0 200 OK\r\n\r\nSURUM=1", HttpResult::Status::Ok, "SURUM=1"},  // ends with the connection
        {chunked + "ZZ\r\nSURUM=1\r\n0\r\n\r\n", HttpResult::Status::NetworkError, {}},
        {chunked + "-7\r\nSURUM=1\r\n0\r\n\r\n", HttpResult::Status::NetworkError, {}},
        {chunked + "\r\nSURUM=1\r\n0\r\n\r\n", HttpResult::Status::NetworkError, {}},
        {chunked + "3\r\nSURUM=1\r\n0\r\n\r\n", HttpResult::Status::NetworkError, {}},  // longer than its size
        {chunked + "7\r\nSURUM=1\r\n", HttpResult::Status::NetworkError, {}},           // no last chunk
        {chunked + "FFFFFFFFFFFFFFFFF\r\nx\r\n0\r\n\r\n", HttpResult::Status::NetworkError, {}},
        {ok + "Content-Length: 70\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {ok + "Content-Length: 7x\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {ok + "Content-Length: -7\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {ok + "Content-Length: 7\r\nContent-Length: 3\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {ok + "Transfer-Encoding: gzip\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {"SURUM=1\r\n\r\n", HttpResult::Status::NetworkError, {}},
        {"HTTP/1.1 2000 OK\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {ok + "Bad Header\r\n\r\nSURUM=1", HttpResult::Status::NetworkError, {}},
        {ok + "Content-Length: 7\r\n", HttpResult::Status::NetworkError, {}},  // cut inside the head
    };
    LocalHttpServer server;
    for (const Case& c : cases) {
        // Each case replaces the /raw route on the same server, and each gets a new client.
        server.Route(QStringLiteral("/raw"), {200, {}, false, false, c.raw, false, c.reset});
        HttpClient client;
        client.SetTimeout(5000);
        const HttpResult result = client.Get(server.Url(QStringLiteral("/raw")));
        // The trace shows the raw answer on one line, with each CR LF written as "|".
        SCOPED_TRACE(QString::fromLatin1(c.raw).replace(QLatin1String("\r\n"), QLatin1String("|")).toStdString() +
                     (c.reset ? " (reset)" : ""));
        EXPECT_EQ(result.status, c.status) << result.errorText.toStdString();
        EXPECT_EQ(result.body, c.body);
        // Every failure must carry an error text.
        if (c.status != HttpResult::Status::Ok)
            EXPECT_FALSE(result.errorText.isEmpty());
    }
}

// A redirect from https to http is refused, and the error says so and where it led; one to another
// https address is followed. The https server's certificate is made for the test and trusted by it.
TEST(SurumKontrolHttp, RedirectFromHttpsToHttpIsRefusedByName)
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("key.pem"), certFile = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certFile});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().constData();
    QFile key(keyFile), cert(certFile);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly) && cert.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(cert.readAll());

    // The plain server serves /ok, but the test checks at the end that it never receives a
    // request.
    LocalHttpServer plain;
    plain.Route(QStringLiteral("/ok"), {200, "SURUM=1", false});
    QSslConfiguration serverConfiguration = QSslConfiguration::defaultConfiguration();
    serverConfiguration.setLocalCertificate(certificate);
    serverConfiguration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    QSslServer tls;
    tls.setSslConfiguration(serverConfiguration);
    ASSERT_TRUE(tls.listen(QHostAddress::LocalHost, 0));
    const QByteArray toHttp = plain.Url(QStringLiteral("/ok")).toLatin1();
    // The TLS server answers by the start of each request. /tohttps gets a relative redirect to
    // /final, and /final gets the body. Anything else, including /tohttp, gets an absolute
    // redirect to the plain http server.
    QObject::connect(&tls, &QTcpServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket* socket = tls.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, toHttp] {
                const QByteArray request = socket->readAll();
                QByteArray answer = "HTTP/1.1 302 Found\r\nLocation: " + toHttp + "\r\nContent-Length: 0\r\n\r\n";
                if (request.startsWith("GET /tohttps "))
                    answer = "HTTP/1.1 302 Found\r\nLocation: /final\r\nContent-Length: 0\r\n\r\n";
                else if (request.startsWith("GET /final "))
                    answer = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\nSURUM=1";
                socket->write(answer);
                // The server closes after each answer, so every step of a redirect uses a new
                // connection.
                socket->disconnectFromHost();
            });
        }
    });
    // The test certificate is trusted by adding it to the default configuration. Restore puts the
    // earlier configuration back on every way out of the test, including a failed ASSERT.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    struct Restore {
        QSslConfiguration configuration;
        ~Restore() { QSslConfiguration::setDefaultConfiguration(configuration); }
    } restore{before};

    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(tls.serverPort());
    HttpClient client;
    client.SetTimeout(10000);
    // A redirect that stays on https is followed through to the body.
    const HttpResult followed = client.Get(base + "/tohttps");
    EXPECT_EQ(followed.status, HttpResult::Status::Ok) << followed.errorText.toStdString();
    EXPECT_EQ(followed.body, "SURUM=1");

    // The https to http redirect is refused. The result keeps the 302, and its error text names
    // the reason and the target. The plain server's empty request list shows the client never
    // contacted it.
    const HttpResult refused = client.Get(base + "/tohttp");
    EXPECT_EQ(refused.status, HttpResult::Status::HttpError);
    EXPECT_EQ(refused.httpStatus, 302);
    EXPECT_TRUE(refused.errorText.contains("non-https")) << refused.errorText.toStdString();
    EXPECT_TRUE(refused.errorText.contains(QString::fromLatin1(toHttp))) << refused.errorText.toStdString();
    EXPECT_TRUE(plain.requests.isEmpty());
}

// Header lines without end: the client stops at its cap on the head instead of reading them until
// long after its deadline.
TEST(SurumKontrolHttp, HeaderFloodEndsTheRequest)
{
    LocalHttpServer server;
    // The sixth field makes the server send header lines without end. The client must stop with
    // NetworkError before the server has streamed 4 MiB.
    server.Route(QStringLiteral("/flood"), {200, {}, false, false, {}, true});
    HttpClient client;
    client.SetTimeout(3000);
    const HttpResult result = client.Get(server.Url(QStringLiteral("/flood")));
    EXPECT_EQ(result.status, HttpResult::Status::NetworkError) << result.errorText.toStdString();
    EXPECT_LT(server.streamedBytes, 4 * 1024 * 1024);
}

}  // namespace
