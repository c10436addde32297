/*
 * Sends HTTP requests through one shared QNetworkAccessManager and turns each reply into either a
 * result or a Failure kind with a message naming the host. send buffers a whole answer under a
 * silence timer, an overall deadline, a size bound and the caller's redirect check; download
 * streams a document into a byte vector as it arrives, with a silence timer, a size bound and an
 * optional progress callback that can stop it. Signal handlers on the reply only set flags in a
 * shared Watch or Transfer and abort; once the reply finishes, the flags are checked in a fixed
 * order, so the recorded cause wins over the generic cancel error that abort leaves. Each reply is
 * owned by a ReplyHandle, and its timers, handlers and multipart body are parented to it and go
 * with it.
 */
#include "HttpTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// What the client may hold of a document that the application has not taken yet: a bound, so that a
// download faster than the application takes it waits in the connection instead of in memory.
constexpr qint64 kDocumentReadBuffer = 2 * 1024 * 1024;

using Failure = HttpTransport::Failure;

// The errors that the client derives from an HTTP status (400 and 418 among the protocol errors,
// 407 among the proxy errors): the answer itself arrived and is handed back with its status.
bool comesFromStatus(QNetworkReply::NetworkError error) {
    // These are the client's own error numbers, not HTTP statuses: 200–299 is its range of content
    // errors and 400–499 its range of server errors.
    const int code = static_cast<int>(error);
    return error == QNetworkReply::ProxyAuthenticationRequiredError ||
           error == QNetworkReply::ProtocolInvalidOperationError || (code >= 200 && code < 300) ||
           (code >= 400 && code < 500);
}

// Builds the message handed back for a transport error; an unlisted error still names its number
// and the host.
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

// Only a TLS handshake failure and a timeout get kinds of their own; every other error is reported
// as Network.
Failure failureOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return Failure::Tls;
    case QNetworkReply::TimeoutError:
        return Failure::Timeout;
    default:
        return Failure::Network;
    }
}

// Flags set by send's handlers and read once the reply has finished. tlsError does not abort
// anything; it only names the failure when the reply also ends in an error.
struct Watch {
    bool timedOut = false;
    bool pastDeadline = false;
    bool tooLarge = false;
    bool refusedRedirect = false;
    bool tlsError = false;
};

// QTimer takes int milliseconds, so a larger value is capped at the int maximum and a negative one
// becomes 0, which fires at once. For example, a recomputed deadline 500 ms in the past gives 0.
int timerInterval(qint64 ms) {
    return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

// Every other field of the result keeps its default value.
template <typename Result> Result failed(Failure failure, const QString& message) {
    Result result;
    result.failure = failure;
    result.message = message;
    return result;
}

QNetworkRequest networkRequest(const QUrl& url, const HttpTransport::Headers& headers, bool followRedirects) {
    QNetworkRequest request(url);
    // Cookies are never stored or attached by the client: the exchanges that need them do it by hand.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // With the user-verified policy, the client follows a redirect only after redirectAllowed is
    // emitted, which checkRedirects does. With the manual policy, the redirect itself is returned
    // as the answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    // Past ten hops the client ends the reply with TooManyRedirectsError.
    request.setMaximumRedirectsAllowed(10);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

// Asks the caller about each redirect and lets the client follow only what it allows.
void checkRedirects(QNetworkReply* raw, HttpTransport::RedirectCheck mayRedirect, bool* refused) {
    // The reply is the context object, so the handler is disconnected when the reply is deleted.
    QObject::connect(raw, &QNetworkReply::redirected, raw,
                     [raw, mayRedirect = std::move(mayRedirect), refused](const QUrl& target) {
                         // The caller sees the redirect's own status, such as 301 or 307, along
                         // with its target.
                         const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         // Without a check, every redirect is refused.
                         if (mayRedirect && mayRedirect(target, status)) {
                             Q_EMIT raw->redirectAllowed();
                         } else {
                             *refused = true;
                             // The abort leaves a cancel error on the reply; the flag lets the
                             // caller report RefusedRedirect instead.
                             raw->abort();
                         }
                     });
}

// What a document transfer saw besides the body.
struct Transfer {
    // A plain vector so that take can reserve space for the announced length and read straight
    // into it.
    std::vector<std::uint8_t> body;
    // At most 500 bytes of a non-200 body.
    QByteArray errorStart;
    qint64 maxBytes = 0;
    bool timedOut = false;
    bool tooLarge = false;
    bool refusedRedirect = false;
    // Set when the progress callback returned false.
    bool stopped = false;
};

// Drains whatever the reply holds; it runs on each readyRead and once more after the reply has
// finished.
void take(QNetworkReply* reply, Transfer& transfer) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without a status yet is treated as a 200, and its bytes go to the body.
    if (status.isValid() && status.toInt() != 200) {
        // Only the start of an error page is kept, for the debug line.
        const QByteArray chunk = reply->readAll();
        // The whole chunk is read, so the connection keeps draining, but only enough is kept to
        // reach 500. For example, with 450 bytes kept and 200 arriving, 50 are added.
        if (transfer.errorStart.size() < 500)
            transfer.errorStart += chunk.left(500 - transfer.errorStart.size());
        return;
    }
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    const std::size_t used = transfer.body.size();
    // The bound is checked before reading. With maxBytes 1000, 900 bytes held and 200 available,
    // the transfer is refused and those 200 bytes are never copied.
    if (qint64(used) + available > transfer.maxBytes) {
        transfer.tooLarge = true;
        reply->abort();
        return;
    }
    // Space for the announced length is reserved once, so the vector does not reallocate chunk
    // after chunk; a length beyond maxBytes, or no larger than what is already held, reserves
    // nothing.
    if (transfer.body.capacity() < used + std::size_t(available)) {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 wanted = announced.isValid() ? announced.toLongLong() : 0;
        if (wanted > qint64(used) && wanted <= transfer.maxBytes)
            transfer.body.reserve(std::size_t(wanted));
    }
    // The vector is grown first so the reply can write straight into its storage. It is then
    // trimmed to what was actually read, and a failed read (-1) keeps nothing.
    transfer.body.resize(used + std::size_t(available));
    const qint64 read = reply->read(reinterpret_cast<char*>(transfer.body.data() + used), available);
    transfer.body.resize(used + std::size_t(qMax<qint64>(read, 0)));
}

// The length the answer's head announces; -1 when it announces none.
qint64 announcedLength(QNetworkReply* reply) {
    // -1 is never above a non-negative bound, so an answer without a length passes the checks made
    // on its head.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() ? announced.toLongLong() : -1;
}

using ReplyHandle = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)>;

// Deletion is deferred to the event loop, and the reply's children (timers and multipart body) go
// with it.
ReplyHandle handle(QNetworkReply* reply) {
    return ReplyHandle(reply, [](QNetworkReply* r) { r->deleteLater(); });
}

} // namespace

// One manager serves the whole process and is created on first use. The QPointer clears itself
// when the manager is deleted, so a later call would create a new one.
QNetworkAccessManager* HttpTransport::network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Replies are freed by their ReplyHandle, not by the manager.
        manager->setAutoDeleteReplies(false);
        // Gone while the application object is still whole: as one of its children it would be
        // deleted after the application has let go of itself, while the manager's own thread
        // may still be delivering an event.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return manager;
}

QCoro::Task<HttpTransport::Answer> HttpTransport::send(Request request) {
    const QNetworkRequest prepared = networkRequest(request.url, request.headers, request.followRedirects);
    QNetworkReply* raw = nullptr;
    // The number of bytes sent feeds the deadline function; for a multipart form, only the field
    // values are counted.
    qint64 uploadBytes = request.body.size();
    if (request.formFields) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        uploadBytes = 0;
        for (const auto& [name, value] : *request.formFields) {
            uploadBytes += value.size();
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"") + name + '"');
            part.setBody(value);
            multipart->append(part);
        }
        raw = network()->post(prepared, multipart);
        // The multipart body must live as long as the reply, which frees it.
        multipart->setParent(raw);
    } else if (request.method == "GET") {
        raw = network()->get(prepared);
    } else if (request.method == "DELETE" && request.body.isEmpty()) {
        raw = network()->deleteResource(prepared);
    } else {
        raw = network()->sendCustomRequest(prepared, request.method, request.body);
    }
    const ReplyHandle reply = handle(raw);
    auto watch = std::make_shared<Watch>();
    const auto deadlineMs = request.deadlineMs;
    const qint64 maxBody = request.maxBodyBytes;
    // The overall deadline, which a dripping answer cannot push back; an announced length extends it.
    QElapsedTimer clock;
    clock.start();
    // Without a deadline function, the interval is the int maximum, so in practice there is no
    // overall deadline.
    auto* deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    deadline->setInterval(
        timerInterval(deadlineMs ? deadlineMs(uploadBytes) : std::numeric_limits<int>::max()));
    QObject::connect(deadline, &QTimer::timeout, raw, [raw, watch] {
        watch->pastDeadline = true;
        raw->abort();
    });
    // The deadline is recomputed only once, on the first progress report that knows the total
    // size.
    auto sized = std::make_shared<bool>(false);
    auto* timer = new QTimer(raw);
    timer->setSingleShot(true);
    timer->setInterval(request.transferTimeoutMs);
    QObject::connect(timer, &QTimer::timeout, raw, [raw, watch] {
        watch->timedOut = true;
        raw->abort();
    });
    auto progress = [raw, timer, watch, deadline, sized, clock, uploadBytes, deadlineMs,
                     maxBody](qint64 received, qint64 total) {
        timer->start();
        if (total > 0 && !*sized && deadlineMs) {
            *sized = true;
            // The remaining time is recomputed from the full size. For example, if deadlineMs
            // gives 30000 and 4000 ms have passed, the timer restarts with 26000; this can also
            // shorten the deadline.
            deadline->start(timerInterval(deadlineMs(uploadBytes + total) - clock.elapsed()));
        }
        // Catches a body that grows past the bound, or announces a size past it, while it is still
        // arriving.
        if ((received > maxBody || total > maxBody) && !watch->tooLarge) {
            watch->tooLarge = true;
            raw->abort();
        }
    };
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, progress);
    // An answer that announces more than it may be is refused before its body.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, watch, maxBody] {
        if (!watch->tooLarge && announcedLength(raw) > maxBody) {
            watch->tooLarge = true;
            raw->abort();
        }
    });
    // Sending counts as activity, so a slow upload does not trip the silence timer.
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, [timer](qint64, qint64) { timer->start(); });
    QObject::connect(raw, &QNetworkReply::sslErrors, raw,
                     [watch](const QList<QSslError>&) { watch->tlsError = true; });
    checkRedirects(raw, std::move(request.mayRedirect), &watch->refusedRedirect);
    // Both timers start only after every handler is connected.
    timer->start();
    deadline->start();
    // A reply that has already finished is not awaited.
    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();

    const QString host = request.url.host();
    // When several flags are set, the first one checked names the failure: deadline, then silence,
    // then size, then redirect.
    if (watch->pastDeadline)
        co_return failed<Answer>(Failure::PastDeadline,
                                 QStringLiteral("no complete answer from %1 in time").arg(host));
    if (watch->timedOut)
        co_return failed<Answer>(Failure::Timeout, QStringLiteral("no answer from %1 in time").arg(host));
    if (watch->tooLarge)
        co_return failed<Answer>(Failure::TooLarge, QStringLiteral("answer from %1 too large").arg(host));
    if (watch->refusedRedirect)
        co_return failed<Answer>(Failure::RefusedRedirect,
                                 QStringLiteral("redirect from %1 refused").arg(host));
    const QVariant statusAttr = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An error that merely mirrors a received status is returned as an answer. For example, a 404
    // yields a content error, yet comes back with status 404 and its body.
    if (raw->error() != QNetworkReply::NoError && !(statusAttr.isValid() && comesFromStatus(raw->error()))) {
        if (watch->tlsError)
            co_return failed<Answer>(Failure::Tls, QStringLiteral("TLS error with %1").arg(host));
        co_return failed<Answer>(failureOf(raw->error()), describeNetworkError(raw->error(), host));
    }

    Answer result;
    result.status = statusAttr.toInt();
    result.url = raw->url();
    result.body = raw->readAll();
    // A final check for a body that outgrew the bound without a progress report catching it.
    if (result.body.size() > maxBody)
        co_return failed<Answer>(Failure::TooLarge, QStringLiteral("answer from %1 too large").arg(host));
    // A connection closed before the announced length is a cut-off answer, not a short one.
    const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
    // With a Content-Encoding, the announced length counts encoded bytes, not the decoded body, so
    // the comparison is skipped.
    if (announced.isValid() && !raw->hasRawHeader("Content-Encoding") &&
        result.body.size() < announced.toLongLong())
        co_return failed<Answer>(Failure::Network, QStringLiteral("answer from %1 cut short").arg(host));
    // Header names are lower-cased; values are kept as they arrived.
    for (const auto& [name, value] : raw->rawHeaderPairs()) {
        const QByteArray lower = name.toLower();
        // The client joins repeated Set-Cookie lines with line feeds; keep them apart.
        if (lower == "set-cookie") {
            // For example, a value "a=1\nb=2" becomes two set-cookie headers, and blank lines are
            // dropped.
            for (const QByteArray& line : value.split('\n'))
                if (!line.trimmed().isEmpty())
                    result.headers.append({lower, line.trimmed()});
        } else {
            result.headers.append({lower, value});
        }
    }
    co_return result;
}

QCoro::Task<HttpTransport::Document> HttpTransport::download(DocumentRequest request) {
    // Downloads send no headers and always ask the caller before following a redirect; there is no
    // overall deadline.
    const QNetworkRequest prepared = networkRequest(request.url, {}, true);
    const ReplyHandle reply = handle(network()->get(prepared));
    QNetworkReply* raw = reply.get();
    // Once this many bytes wait unread in the client, it stops reading the socket until take
    // drains them.
    raw->setReadBufferSize(kDocumentReadBuffer);
    // Large documents arrive for a long time: the limit is on silence, not on the whole transfer.
    auto transfer = std::make_shared<Transfer>();
    transfer->maxBytes = request.maxBytes;
    auto* timer = new QTimer(raw);
    timer->setSingleShot(true);
    timer->setInterval(request.transferTimeoutMs);
    QObject::connect(timer, &QTimer::timeout, raw, [raw, transfer] {
        transfer->timedOut = true;
        raw->abort();
    });
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, transfer] {
        if (!transfer->tooLarge && announcedLength(raw) > transfer->maxBytes) {
            transfer->tooLarge = true;
            raw->abort();
        }
    });
    // Each arrival restarts the silence timer and drains the reply. The progress callback gets the
    // bytes kept so far and the announced length, or -1 when none was announced.
    QObject::connect(raw, &QNetworkReply::readyRead, raw,
                     [raw, transfer, timer, progress = request.progress] {
                         timer->start();
                         take(raw, *transfer);
                         if (progress && !transfer->tooLarge) {
                             const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
                             // Returning false ends the download, which is then reported as
                             // Stopped.
                             if (!progress(qint64(transfer->body.size()),
                                           announced.isValid() ? announced.toLongLong() : -1)) {
                                 transfer->stopped = true;
                                 raw->abort();
                             }
                         }
                     });
    checkRedirects(raw, std::move(request.mayRedirect), &transfer->refusedRedirect);
    timer->start();
    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();
    // Collects what arrived after the last readyRead.
    take(raw, *transfer);

    const QString host = request.url.host();
    // Stopped is checked first, then silence, size and redirect.
    if (transfer->stopped)
        co_return failed<Document>(Failure::Stopped, QStringLiteral("download from %1 stopped").arg(host));
    if (transfer->timedOut)
        co_return failed<Document>(Failure::Timeout, QStringLiteral("no answer from %1 in time").arg(host));
    if (transfer->tooLarge)
        co_return failed<Document>(Failure::TooLarge, QStringLiteral("document from %1 too large").arg(host));
    if (transfer->refusedRedirect)
        co_return failed<Document>(Failure::RefusedRedirect,
                                   QStringLiteral("redirect from %1 refused").arg(host));
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer arrived at all, for example when the connection failed.
    if (!status.isValid())
        co_return failed<Document>(Failure::Network, QStringLiteral("no answer from %1").arg(host));
    Document document;
    document.status = status.toInt();
    // A non-200 answer is not a failure: the caller gets its status and the start of its body.
    if (document.status != 200) {
        document.errorStart = std::move(transfer->errorStart);
        co_return document;
    }
    const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
    // After a 200, any transport error, or fewer bytes than announced, is reported as cut short;
    // the status is kept on the failure.
    if (raw->error() != QNetworkReply::NoError ||
        (announced.isValid() && !raw->hasRawHeader("Content-Encoding") &&
         qint64(transfer->body.size()) < announced.toLongLong())) {
        Document cut =
            failed<Document>(Failure::Network, QStringLiteral("document from %1 cut short").arg(host));
        cut.status = document.status;
        co_return cut;
    }
    document.bytes = std::move(transfer->body);
    co_return document;
}
