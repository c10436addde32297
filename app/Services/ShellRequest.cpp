#include "ShellRequest.h"

#include "BuildConfig.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace {
QUrl& rootOverride() {
    static QUrl root;
    return root;
}

QNetworkAccessManager* network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager();
    return manager;
}

bool isLoopback(const QUrl& url) {
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QUrl addressOf(const QString& path) {
    const QUrl url = ShellRequest::apiRoot().resolved(QUrl(path));
    // Only https, or plain http to a loopback address (the local doubles).
    if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && isLoopback(url)))
        throw ShellRequest::Error("refused address: only https is allowed");
    return url;
}

QCoro::Task<ShellRequest::Reply> finish(QNetworkReply* raw) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        raw, [](QNetworkReply* r) { r->deleteLater(); });
    co_await qCoro(reply.get()).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        // Only the kind of failure and the host: errorString() would quote the whole address.
        throw ShellRequest::Error(QStringLiteral("network error %1 at %2")
                                      .arg(int(reply->error()))
                                      .arg(reply->url().host())
                                      .toStdString());
    }
    co_return ShellRequest::Reply{status, reply->readAll()};
}
} // namespace

QUrl ShellRequest::apiRoot() {
    if (rootOverride().isValid())
        return rootOverride();
    return QUrl(QString::fromUtf8(BuildConfig::backendBaseUrl));
}

void ShellRequest::setApiRoot(const QUrl& root) {
    rootOverride() = root;
}

QCoro::Task<ShellRequest::Reply> ShellRequest::get(QString path) {
    QNetworkRequest request(addressOf(path));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    co_return co_await finish(network()->get(request));
}

QCoro::Task<ShellRequest::Reply> ShellRequest::postJson(QString path, nlohmann::ordered_json body) {
    QNetworkRequest request(addressOf(path));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const std::string text = body.dump();
    co_return co_await finish(network()->post(request, QByteArray::fromStdString(text)));
}

nlohmann::ordered_json ShellRequest::decodeObject(const QByteArray& body) {
    nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw Error("the answer is not a JSON object");
    return json;
}
