// The transfer of the HTTP client on Qt Network. Built as a module of its own (tabulix_http.so),
// loaded by HttpClient at the first request.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "platform/net/HttpClient.h"

namespace platform {

HttpResult HttpTransfer(HttpClient& client, const QUrl& url)
{
    HttpResult result;
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(client.timeoutMs_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!client.userAgent_.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, client.userAgent_);
    for (const auto& header : client.headers_)
        request.setRawHeader(header.first, header.second);

    client.busy_ = true;
    client.abortRequested_ = false;
    bool tooLarge = false;
    QByteArray body;

    QPointer<QNetworkReply> reply = manager.get(request);
    // The network layer reads ahead only this far: the body is taken as it arrives and counted, so
    // an answer that never ends costs no more than the limit.
    reply->setReadBufferSize(HttpClient::kReadAheadBytes);
    QEventLoop loop;
    client.loop_ = &loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    auto take = [&] {
        if (tooLarge)
            return;
        body += reply->read(client.maxBodyBytes_ + 1 - body.size());
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (body.size() > client.maxBodyBytes_ || (length.isValid() && length.toLongLong() > client.maxBodyBytes_)) {
            tooLarge = true;
            loop.quit();
        }
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    deadline.start(client.timeoutMs_);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    client.loop_ = nullptr;
    // The reply belongs to the manager and goes with it at the end of this call.
    client.busy_ = false;
    if (!tooLarge && reply->isFinished())
        take();

    if (tooLarge) {
        reply->abort();
        result.status = HttpResult::Status::TooLarge;
        result.errorText = QStringLiteral("The answer is larger than %1 bytes").arg(client.maxBodyBytes_);
        return result;
    }
    if (!reply->isFinished()) {
        // Ended by us: the deadline or Abort().
        reply->abort();
        if (client.abortRequested_) {
            result.status = HttpResult::Status::Aborted;
            result.errorText = QStringLiteral("Request aborted");
        } else {
            result.status = HttpResult::Status::Timeout;
            result.errorText = QStringLiteral("No answer within %1 ms").arg(client.timeoutMs_);
        }
        return result;
    }

    const QVariant statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.httpStatus = statusCode.isValid() ? statusCode.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    if (client.abortRequested_) {
        result.status = HttpResult::Status::Aborted;
        result.errorText = QStringLiteral("Request aborted");
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // The transfer timeout of the request cancels the reply.
        result.status = HttpResult::Status::Timeout;
        result.errorText = QStringLiteral("No answer within %1 ms").arg(client.timeoutMs_);
    } else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus > 299)) {
        result.status = HttpResult::Status::HttpError;
        result.errorText = QStringLiteral("HTTP status %1").arg(result.httpStatus);
    } else if (error != QNetworkReply::NoError) {
        result.status = HttpResult::Status::NetworkError;
        result.errorText = reply->errorString();
    } else {
        result.status = HttpResult::Status::Ok;
        result.body = std::move(body);
    }
    return result;
}

}  // namespace platform

// The module's entry, looked up by name.
extern "C" Q_DECL_EXPORT platform::HttpResult tabulix_http_transfer(platform::HttpClient& client, const QUrl& url)
{
    return platform::HttpTransfer(client, url);
}
