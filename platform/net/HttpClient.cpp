/*
 * Checks an address and passes it to a transfer function resolved once from a separately loaded
 * module, so the network code is loaded only at the first valid request. Get resolves the text
 * against the base address, refuses anything but an http or https address with a host, and refuses
 * a second request while busy_ is set. Abort only raises a flag and quits the waiting loop, and
 * the destructor calls it so a running request is ended.
 */
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace platform {

namespace {

using TransferFunction = HttpResult (*)(HttpClient&, const QUrl&);
// Set once by LoadedTransfer; stays null until the first load, and also when the symbol could not
// be resolved.
TransferFunction transfer = nullptr;

// Loads the HTTP module once: beside the program, else where the build put it. False, with the
// reason in the result, when it cannot be loaded.
bool LoadedTransfer(HttpResult& result)
{
    // call_once makes the load happen at most once per process, so a failed load is never retried
    // and every later call reports the same stored failure text.
    static std::once_flag once;
    static QString failure;
    std::call_once(once, [] {
        const QString name = QStringLiteral("tabulix_http.so");
        QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path))
            path = QStringLiteral(TABULIX_MODULE_DIR "/") + name;
        QLibrary module(path);
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        transfer = reinterpret_cast<TransferFunction>(module.resolve("tabulix_http_transfer"));
        if (!transfer)
            failure = QStringLiteral("The HTTP module cannot be loaded: %1").arg(module.errorString());
    });
    if (transfer)
        return true;
    result.status = HttpResult::Status::NetworkError;
    result.errorText = failure;
    return false;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { Abort(); }

// For example, SetTimeout(0) or SetTimeout(-5) both give 15000 ms.
void HttpClient::SetTimeout(int milliseconds) { timeoutMs_ = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs; }

void HttpClient::SetHeader(const QByteArray& name, const QByteArray& value)
{
    // Names match case-insensitively, so setting "accept" after "Accept" replaces the value but
    // keeps the first spelling and position.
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
    // Harmless without a running request; otherwise the flag is raised and a waiting loop, if any,
    // is quit.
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
    // A Get started again from inside the waiting loop is refused rather than nested.
    if (busy_) {
        result.status = HttpResult::Status::NetworkError;
        result.errorText = QStringLiteral("Another request of this client is still running");
        return result;
    }

    // The module is loaded only here, after the address passed its checks; a load failure returns
    // the NetworkError result it filled in.
    return LoadedTransfer(result) ? transfer(*this, url) : result;
}

}  // namespace platform
