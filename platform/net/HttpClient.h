#pragma once
// The HTTP seam: one blocking GET on the GUI thread. The caller waits in a local event loop that
// still paints windows and runs timers but holds back keyboard and mouse input, so the window
// that asked cannot be driven again while its request runs. Every request ends: one deadline
// covers the whole request (connection, redirects, head and body), stalled or trickling.
// The transfer itself lives in a module of its own (HttpTransfer.cpp, tabulix_http.so) on Qt Network,
// loaded at the first request: a program that never asks pays nothing for the network library.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QEventLoop;

namespace platform {

class HttpClient;
struct HttpResult;
// The transfer of a checked address (HttpTransfer.cpp, in the HTTP module).
HttpResult HttpTransfer(HttpClient& client, const QUrl& url);

struct HttpResult {
    enum class Status {
        Ok,            // a 2xx answer, body read whole
        Timeout,       // no answer in time
        NetworkError,  // refused, name lookup, connection dropped, bad address
        HttpError,     // the server answered with a status outside 200..299
        TooLarge,      // the body exceeded the client's limit
        Aborted,       // Abort() was called while waiting
    };
    Status status = Status::NetworkError;
    int httpStatus = 0;  // 0 when no status line arrived
    QByteArray body;     // only for Ok
    QString errorText;   // what went wrong, for logs

    bool Ok() const { return status == Status::Ok; }
};

class HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 15000;
    static constexpr qint64 kDefaultMaxBodyBytes = 1024 * 1024;
    static constexpr qint64 kReadAheadBytes = 64 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Relative addresses given to Get are resolved against the base address.
    void SetBaseAddress(const QUrl& base) { baseAddress_ = base; }
    QUrl BaseAddress() const { return baseAddress_; }

    // Milliseconds for the whole request; values below 1 fall back to the default.
    void SetTimeout(int milliseconds);
    int Timeout() const { return timeoutMs_; }

    void SetMaxBodyBytes(qint64 bytes) { maxBodyBytes_ = bytes; }
    void SetUserAgent(const QString& agent) { userAgent_ = agent; }
    void SetHeader(const QByteArray& name, const QByteArray& value);

    // Blocks until the answer, the timeout or Abort(). Never throws.
    HttpResult Get(const QString& address);

    // Ends a running Get (for instance when its window is closed); harmless when none runs.
    void Abort();
    bool Busy() const { return busy_; }

    // The address a Get of this text would ask (resolved against the base address).
    QUrl Resolve(const QString& address) const;

private:
    friend HttpResult HttpTransfer(HttpClient& client, const QUrl& url);

    QUrl baseAddress_;
    int timeoutMs_ = kDefaultTimeoutMs;
    qint64 maxBodyBytes_ = kDefaultMaxBodyBytes;
    QString userAgent_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    bool busy_ = false;
    bool abortRequested_ = false;
    QEventLoop* loop_ = nullptr;
};

}  // namespace platform
