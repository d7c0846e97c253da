#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace platform {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { Abort(); }

void HttpClient::SetTimeout(int milliseconds) { timeoutMs_ = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs; }

void HttpClient::SetHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : headers_) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers_.append({name, value});
}

QUrl HttpClient::Resolve(const QString& address) const
{
    const QUrl url(address.trimmed());
    if (url.isRelative() && baseAddress_.isValid() && !baseAddress_.isEmpty())
        return baseAddress_.resolved(url);
    return url;
}

void HttpClient::Abort()
{
    if (!busy_)
        return;
    abortRequested_ = true;
    if (loop_)
        loop_->quit();
}

HttpResult HttpClient::Get(const QString& address)
{
    HttpResult result;
    const QUrl url = Resolve(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.status = HttpResult::Status::NetworkError;
        result.errorText = QStringLiteral("Not an http or https address: %1").arg(address);
        return result;
    }
    if (busy_) {
        result.status = HttpResult::Status::NetworkError;
        result.errorText = QStringLiteral("Another request of this client is still running");
        return result;
    }

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!userAgent_.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    for (const auto& header : headers_)
        request.setRawHeader(header.first, header.second);

    busy_ = true;
    abortRequested_ = false;
    bool tooLarge = false;

    QPointer<QNetworkReply> reply = manager.get(request);
    QEventLoop loop;
    loop_ = &loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (received > maxBodyBytes_ || total > maxBodyBytes_) {
            tooLarge = true;
            loop.quit();
        }
    });
    deadline.start(timeoutMs_);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    loop_ = nullptr;
    // The reply belongs to the manager and goes with it at the end of this call.
    busy_ = false;

    if (!reply->isFinished()) {
        // Ended by us: the deadline, the size limit or Abort().
        reply->abort();
        if (tooLarge) {
            result.status = HttpResult::Status::TooLarge;
            result.errorText = QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_);
        } else if (abortRequested_) {
            result.status = HttpResult::Status::Aborted;
            result.errorText = QStringLiteral("Request aborted");
        } else {
            result.status = HttpResult::Status::Timeout;
            result.errorText = QStringLiteral("No answer within %1 ms").arg(timeoutMs_);
        }
        return result;
    }

    const QVariant statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.httpStatus = statusCode.isValid() ? statusCode.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    if (abortRequested_) {
        result.status = HttpResult::Status::Aborted;
        result.errorText = QStringLiteral("Request aborted");
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // The transfer timeout of the request cancels the reply.
        result.status = HttpResult::Status::Timeout;
        result.errorText = QStringLiteral("No answer within %1 ms").arg(timeoutMs_);
    } else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus > 299)) {
        result.status = HttpResult::Status::HttpError;
        result.errorText = QStringLiteral("HTTP status %1").arg(result.httpStatus);
    } else if (error != QNetworkReply::NoError) {
        result.status = HttpResult::Status::NetworkError;
        result.errorText = reply->errorString();
    } else {
        QByteArray body = reply->readAll();
        if (body.size() > maxBodyBytes_) {
            result.status = HttpResult::Status::TooLarge;
            result.errorText = QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_);
        } else {
            result.status = HttpResult::Status::Ok;
            result.body = std::move(body);
        }
    }
    return result;
}

}  // namespace platform
