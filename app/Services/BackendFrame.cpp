#include "BackendFrame.h"

#include "BackendError.h"
#include "BuildConfig.h"
#include "Utils/BackendAddress.h"
#include "Utils/CustomSharedPreference.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
int g_timeoutMs = 30000;
qint64 g_deadlineMs = qint64(BuildConfig::requestDeadlineSeconds) * 1000;
qint64 g_minBytesPerSecond = BuildConfig::requestMinBytesPerSecond;
qint64 g_maxBody = 32ll * 1024 * 1024;

int defaultPort(const QUrl& url) {
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

// The errors that the client derives from an HTTP status (400 and 418 among the protocol errors,
// 407 among the proxy errors): the answer itself arrived and is handed back with its status.
bool comesFromStatus(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return error == QNetworkReply::ProxyAuthenticationRequiredError ||
           error == QNetworkReply::ProtocolInvalidOperationError || (code >= 200 && code < 300) ||
           (code >= 400 && code < 500);
}

// Headers that hold credentials: they are meant for the origin of the request only.
bool carriesCredentials(const BackendFrame::Headers& headers) {
    for (const auto& entry : headers) {
        const QByteArray name = entry.first.toLower();
        if (name == "cookie" || name == "authorization" || name == "proxy-authorization")
            return true;
    }
    return false;
}

QString describeNetworkError(QNetworkReply::NetworkError error, const QString& host) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("connection refused by %1").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("connection closed by %1").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("host not found: %1").arg(host);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("connection to %1 timed out").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("TLS handshake with %1 failed").arg(host);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("network unavailable for %1").arg(host);
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("too many redirects from %1").arg(host);
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("insecure redirect from %1").arg(host);
    default:
        return QStringLiteral("network error %1 with %2").arg(static_cast<int>(error)).arg(host);
    }
}

BackendError::Kind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return BackendError::Kind::Tls;
    case QNetworkReply::TimeoutError:
        return BackendError::Kind::Timeout;
    default:
        return BackendError::Kind::Network;
    }
}

struct Watch {
    QByteArray method; // as the client will send the next hop
    bool timedOut = false;
    bool pastDeadline = false;
    bool tooLarge = false;
    bool refusedRedirect = false;
    bool tlsError = false;
};

// Whether the client may follow a redirect of the request to url on to target.
bool mayFollow(const QUrl& url, const QUrl& target, int status, BackendFrame::Redirects redirects,
               bool credentials, Watch& watch) {
    try {
        BackendFrame::checkAddress(target);
    } catch (const BackendError&) {
        return false;
    }
    // 307 and 308 repeat the method and its body; the client turns every other redirect into a GET.
    if (status != 307 && status != 308 && watch.method != "HEAD")
        watch.method = "GET";
    const bool carriesBody = watch.method != "GET" && watch.method != "HEAD";
    // A body or credential headers never go on to another origin than the one they were meant for.
    return BackendFrame::sameOrigin(url, target) ||
           (redirects != BackendFrame::Redirects::SameOrigin && !carriesBody && !credentials);
}

int timerInterval(qint64 ms) {
    return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

// Runs one prepared reply to its end under the time limits, the size limit and the redirect rules.
QCoro::Task<BackendReply> finish(QNetworkReply* raw, QUrl url, QByteArray method, bool credentials,
                                 qint64 uploadBytes, BackendFrame::Redirects redirects) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        raw, [](QNetworkReply* r) { r->deleteLater(); });
    auto watch = std::make_shared<Watch>();
    watch->method = method;
    // The overall deadline, which a dripping answer cannot push back; an announced length extends it.
    QElapsedTimer clock;
    clock.start();
    auto* deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    deadline->setInterval(timerInterval(BackendFrame::deadlineMs(uploadBytes)));
    QObject::connect(deadline, &QTimer::timeout, raw, [raw, watch] {
        watch->pastDeadline = true;
        raw->abort();
    });
    auto sized = std::make_shared<bool>(false);
    auto* timer = new QTimer(raw);
    timer->setSingleShot(true);
    timer->setInterval(BackendFrame::transferTimeoutMs());
    QObject::connect(timer, &QTimer::timeout, raw, [raw, watch] {
        watch->timedOut = true;
        raw->abort();
    });
    auto progress = [raw, timer, watch, deadline, sized, clock, uploadBytes](qint64 received, qint64 total) {
        timer->start();
        if (total > 0 && !*sized) {
            *sized = true;
            deadline->start(timerInterval(BackendFrame::deadlineMs(uploadBytes + total) - clock.elapsed()));
        }
        if (received > BackendFrame::maxBodyBytes() && !watch->tooLarge) {
            watch->tooLarge = true;
            raw->abort();
        }
    };
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, progress);
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, [timer](qint64, qint64) { timer->start(); });
    QObject::connect(raw, &QNetworkReply::sslErrors, raw,
                     [watch](const QList<QSslError>&) { watch->tlsError = true; });
    QObject::connect(raw, &QNetworkReply::redirected, raw,
                     [raw, url, redirects, watch, credentials](const QUrl& target) {
                         const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (mayFollow(url, target, status, redirects, credentials, *watch)) {
                             Q_EMIT raw->redirectAllowed();
                         } else {
                             watch->refusedRedirect = true;
                             raw->abort();
                         }
                     });
    timer->start();
    deadline->start();
    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();

    const QString host = url.host();
    if (watch->pastDeadline)
        throw BackendError(BackendError::Kind::Timeout,
                           QStringLiteral("no complete answer from %1 in time").arg(host));
    if (watch->timedOut)
        throw BackendError(BackendError::Kind::Timeout,
                           QStringLiteral("no answer from %1 in time").arg(host));
    if (watch->tooLarge)
        throw BackendError(BackendError::Kind::TooLarge,
                           QStringLiteral("answer from %1 too large").arg(host));
    if (watch->refusedRedirect)
        throw BackendError(BackendError::Kind::InsecureAddress,
                           QStringLiteral("redirect from %1 refused").arg(host));
    const QVariant statusAttr = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (raw->error() != QNetworkReply::NoError && !(statusAttr.isValid() && comesFromStatus(raw->error()))) {
        if (watch->tlsError)
            throw BackendError(BackendError::Kind::Tls, QStringLiteral("TLS error with %1").arg(host));
        throw BackendError(kindOf(raw->error()), describeNetworkError(raw->error(), host));
    }

    BackendReply result;
    result.status = statusAttr.toInt();
    result.url = raw->url();
    result.body = raw->readAll();
    if (result.body.size() > BackendFrame::maxBodyBytes())
        throw BackendError(BackendError::Kind::TooLarge,
                           QStringLiteral("answer from %1 too large").arg(host));
    // A connection closed before the announced length is a cut-off answer, not a short one.
    const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && !raw->hasRawHeader("Content-Encoding") &&
        result.body.size() < announced.toLongLong())
        throw BackendError(BackendError::Kind::Network, QStringLiteral("answer from %1 cut short").arg(host));
    for (const auto& [name, value] : raw->rawHeaderPairs()) {
        const QByteArray lower = name.toLower();
        // The client joins repeated Set-Cookie lines with line feeds; keep them apart.
        if (lower == "set-cookie") {
            for (const QByteArray& line : value.split('\n'))
                if (!line.trimmed().isEmpty())
                    result.headers.append({lower, line.trimmed()});
        } else {
            result.headers.append({lower, value});
        }
    }
    co_return result;
}

QNetworkRequest prepare(const QUrl& url, const BackendFrame::Headers& headers,
                        BackendFrame::Redirects redirects) {
    QNetworkRequest request(url);
    // Cookies are never stored or attached by the client: the exchanges that need them do it by hand.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         redirects == BackendFrame::Redirects::Manual
                             ? QNetworkRequest::ManualRedirectPolicy
                             : QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}
} // namespace

QNetworkAccessManager* BackendFrame::network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setAutoDeleteReplies(false);
        // Gone while the application object is still whole: as one of its children it would be
        // deleted after the application has let go of itself, while the manager's own thread
        // may still be delivering an event.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return manager;
}

QUrl BackendFrame::apiRoot() {
    return BackendAddress::apiRoot();
}

void BackendFrame::setApiRoot(const QUrl& root) {
    BackendAddress::setApiRoot(root);
}

QUrl BackendFrame::backendOrigin() {
    return BackendAddress::origin();
}

int BackendFrame::transferTimeoutMs() {
    return g_timeoutMs;
}
void BackendFrame::setTransferTimeoutMs(int ms) {
    g_timeoutMs = ms;
}
qint64 BackendFrame::deadlineMs(qint64 announcedBytes) {
    const qint64 perLength =
        announcedBytes > 0 && g_minBytesPerSecond > 0 ? announcedBytes * 1000 / g_minBytesPerSecond : 0;
    return g_deadlineMs + perLength;
}
void BackendFrame::setDeadline(qint64 baseMs, qint64 minBytesPerSecond) {
    g_deadlineMs = baseMs;
    g_minBytesPerSecond = minBytesPerSecond;
}
qint64 BackendFrame::maxBodyBytes() {
    return g_maxBody;
}
void BackendFrame::setMaxBodyBytes(qint64 bytes) {
    g_maxBody = bytes;
}

QString BackendFrame::encodeQueryValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString BackendFrame::encodePathSegment(const QString& value) {
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        throw BackendError(BackendError::Kind::BadAddress,
                           QStringLiteral("an empty path value or one of dots cannot be sent"));
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString BackendFrame::keyPairQuery(const QString& identity, const QString& credential) {
    return QStringLiteral("key_identity=") + encodeQueryValue(identity) + QStringLiteral("&key_credential=") +
           encodeQueryValue(credential);
}

QUrl BackendFrame::apiUrl(const QString& encodedPathAndQuery) {
    const QByteArray text = BackendAddress::apiRoot().toEncoded() + encodedPathAndQuery.toLatin1();
    QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!url.isValid())
        throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("invalid request address"));
    return url;
}

void BackendFrame::checkAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("invalid address"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return;
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        const QHostAddress address(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
            (!address.isNull() && address.isLoopback()))
            return;
        throw BackendError(BackendError::Kind::InsecureAddress,
                           QStringLiteral("plain http refused for %1").arg(url.host()));
    }
    throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("unsupported address scheme"));
}

bool BackendFrame::sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QCoro::Task<BackendReply> BackendFrame::send(QByteArray method, QUrl url, Headers headers, QByteArray body,
                                             Redirects redirects) {
    checkAddress(url);
    const QNetworkRequest request = prepare(url, headers, redirects);
    QNetworkReply* reply = nullptr;
    if (method == "GET")
        reply = network()->get(request);
    else if (method == "DELETE" && body.isEmpty())
        reply = network()->deleteResource(request);
    else
        reply = network()->sendCustomRequest(request, method, body);
    co_return co_await finish(reply, url, method, carriesCredentials(headers), body.size(), redirects);
}

QCoro::Task<BackendReply> BackendFrame::sendForm(QUrl url, Headers headers,
                                                 QList<std::pair<QByteArray, QByteArray>> fields,
                                                 Redirects redirects) {
    checkAddress(url);
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    qint64 size = 0;
    for (const auto& [name, value] : fields) {
        size += value.size();
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + name + '"');
        part.setBody(value);
        multipart->append(part);
    }
    const QNetworkRequest request = prepare(url, headers, redirects);
    QNetworkReply* reply = network()->post(request, multipart);
    multipart->setParent(reply);
    co_return co_await finish(reply, url, "POST", carriesCredentials(headers), size, redirects);
}

QString BackendFrame::describe(const std::exception& error) {
    if (const auto* backend = dynamic_cast<const BackendError*>(&error))
        return backend->message();
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return QStringLiteral("malformed JSON at byte %1").arg(parse->byte);
    // The reader's texts may quote the input; its error number says enough.
    if (const auto* json = dynamic_cast<const nlohmann::json::exception*>(&error))
        return QStringLiteral("unexpected JSON (error %1)").arg(json->id);
    return QString::fromUtf8(error.what());
}

QCoro::Task<QString> BackendFrame::requirePreference(QString key) {
    CustomSharedPreference preference;
    const std::optional<QString> value = co_await preference.getSPValue(key);
    if (!value)
        throw BackendError(BackendError::Kind::Preference, QStringLiteral("no stored value for ") + key);
    co_return *value;
}

QString BackendFrame::clip(const QByteArray& body) {
    const QString text = QString::fromUtf8(body);
    return text.size() > 500 ? text.left(500) + QStringLiteral("…") : text;
}

bool BackendFrame::isNetworkFailure(const std::exception& error) {
    const auto* backend = dynamic_cast<const BackendError*>(&error);
    return backend &&
           (backend->kind() == BackendError::Kind::Network ||
            backend->kind() == BackendError::Kind::Timeout || backend->kind() == BackendError::Kind::Tls);
}

BackendFrame::Headers BackendFrame::jsonHeaders() {
    return {{QByteArray("Content-Type"), QByteArray("application/json")}};
}
