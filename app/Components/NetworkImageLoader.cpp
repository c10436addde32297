#include "NetworkImageLoader.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace {
// The platform image cache's default: an image stays for 30 days.
constexpr qint64 kMaxAgeSeconds = 30 * 24 * 3600;

int& counter() {
    static int count = 0;
    return count;
}

QString cacheDir() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString fileFor(const QString& key) {
    // Keys become file names through their SHA-256, never as written.
    return cacheDir() + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

NetworkImageLoader::Cache defaultCache() {
    return {[](const QString& key) -> std::optional<QByteArray> {
                QFile file(fileFor(key));
                if (!file.open(QIODevice::ReadOnly))
                    return std::nullopt;
                const QDateTime written = QFileInfo(file).lastModified();
                if (written.secsTo(QDateTime::currentDateTime()) > kMaxAgeSeconds)
                    return std::nullopt;
                return file.readAll();
            },
            [](const QString& key, const QByteArray& bytes) {
                QDir().mkpath(cacheDir());
                QSaveFile file(fileFor(key));
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(bytes);
                    file.commit();
                }
            }};
}

NetworkImageLoader::Cache& cache() {
    static NetworkImageLoader::Cache c = defaultCache();
    return c;
}

QNetworkAccessManager* network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager();
    return manager;
}

bool allowed(const QUrl& url) {
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}
} // namespace

int NetworkImageLoader::requestCount() {
    return counter();
}

void NetworkImageLoader::setCache(Cache c) {
    cache() = c.lookupFresh && c.store ? std::move(c) : defaultCache();
}

QCoro::Task<QByteArray> NetworkImageLoader::load(QString address) {
    if (auto cached = cache().lookupFresh(address))
        co_return *cached;
    const QUrl url(address);
    if (!url.isValid() || !allowed(url))
        throw std::runtime_error("image address refused");
    ++counter();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network()->get(request);
    co_await qCoro(reply).waitForFinished();
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        throw std::runtime_error("image request failed");
    const QByteArray bytes = reply->readAll();
    cache().store(address, bytes);
    co_return bytes;
}
