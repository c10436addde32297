#include "PdfDownloadService.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Utils/Logging.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>
#include <vector>

namespace {
qint64 g_maxDocument = 1024ll * 1024 * 1024;

bool isLoopback(const QString& host) {
    const QHostAddress address(host);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           (!address.isNull() && address.isLoopback());
}

// What the transfer saw besides the body.
struct Transfer {
    std::vector<std::uint8_t> body;
    QByteArray errorBody; // the start of a body that is not the document
    bool timedOut = false;
    bool tooLarge = false;
    bool refusedRedirect = false;
    bool cancelled = false;
};

void take(QNetworkReply* reply, Transfer& transfer) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        // Only the start of an error page is kept, for the debug line.
        const QByteArray chunk = reply->readAll();
        if (transfer.errorBody.size() < 500)
            transfer.errorBody += chunk.left(500 - transfer.errorBody.size());
        return;
    }
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    const std::size_t used = transfer.body.size();
    if (qint64(used) + available > PdfDownloadService::maxDocumentBytes()) {
        transfer.tooLarge = true;
        reply->abort();
        return;
    }
    if (transfer.body.capacity() < used + std::size_t(available)) {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 wanted = announced.isValid() ? announced.toLongLong() : 0;
        if (wanted > qint64(used) && wanted <= PdfDownloadService::maxDocumentBytes())
            transfer.body.reserve(std::size_t(wanted));
    }
    transfer.body.resize(used + std::size_t(available));
    const qint64 read = reply->read(reinterpret_cast<char*>(transfer.body.data() + used), available);
    transfer.body.resize(used + std::size_t(qMax<qint64>(read, 0)));
}
} // namespace

qint64 PdfDownloadService::maxDocumentBytes() {
    return g_maxDocument;
}

void PdfDownloadService::setMaxDocumentBytes(qint64 bytes) {
    g_maxDocument = bytes;
}

QUrl PdfDownloadService::keyedAddress(const QString& fileLink, const QString& identity,
                                      const QString& credential) {
    QUrl url(fileLink, QUrl::StrictMode);
    const QUrl backend = BackendFrame::apiRoot();
    const QString scheme = url.scheme().toLower();
    const bool ownHost = url.isValid() && !url.host().isEmpty() &&
                         url.host().compare(backend.host(), Qt::CaseInsensitive) == 0;
    const bool safe =
        scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url.host()));
    if (!ownHost || !safe)
        return url;
    QStringList items;
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString& item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toLatin1());
        if (key != QLatin1String("key_identity") && key != QLatin1String("key_credential"))
            items << item;
    }
    items << BackendFrame::keyPairQuery(identity, credential);
    url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QCoro::Task<PdfDownloadService::Outcome> PdfDownloadService::download(QUrl url, Progress progress) {
    Outcome outcome;
    const QString host = url.host();
    try {
        BackendFrame::checkAddress(url);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(10);
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
            BackendFrame::network()->get(request), [](QNetworkReply* r) { r->deleteLater(); });
        QNetworkReply* raw = reply.get();
        // Large documents arrive for a long time: the limit is on silence, not on the whole transfer.
        auto transfer = std::make_shared<Transfer>();
        auto* timer = new QTimer(raw);
        timer->setSingleShot(true);
        timer->setInterval(BackendFrame::transferTimeoutMs());
        QObject::connect(timer, &QTimer::timeout, raw, [raw, transfer] {
            transfer->timedOut = true;
            raw->abort();
        });
        QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, transfer, timer, progress] {
            timer->start();
            take(raw, *transfer);
            if (progress && !transfer->tooLarge) {
                const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
                if (!progress(qint64(transfer->body.size()),
                              announced.isValid() ? announced.toLongLong() : -1)) {
                    transfer->cancelled = true;
                    raw->abort();
                }
            }
        });
        QObject::connect(raw, &QNetworkReply::redirected, raw, [raw, transfer](const QUrl& target) {
            try {
                BackendFrame::checkAddress(target);
                Q_EMIT raw->redirectAllowed();
            } catch (const BackendError&) {
                transfer->refusedRedirect = true;
                raw->abort();
            }
        });
        timer->start();
        if (!raw->isFinished())
            co_await qCoro(raw).waitForFinished();
        take(raw, *transfer);

        if (transfer->cancelled)
            throw BackendError(BackendError::Kind::Network,
                               QStringLiteral("download from %1 stopped").arg(host));
        if (transfer->timedOut)
            throw BackendError(BackendError::Kind::Timeout,
                               QStringLiteral("no answer from %1 in time").arg(host));
        if (transfer->tooLarge)
            throw BackendError(BackendError::Kind::TooLarge,
                               QStringLiteral("document from %1 too large").arg(host));
        if (transfer->refusedRedirect)
            throw BackendError(BackendError::Kind::InsecureAddress,
                               QStringLiteral("redirect from %1 refused").arg(host));
        const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            throw BackendError(BackendError::Kind::Network, QStringLiteral("no answer from %1").arg(host));
        outcome.status = status.toInt();
        if (outcome.status != 200) {
            outcome.error = QStringLiteral("status ") + QString::number(outcome.status);
            qCDebug(lcReader).noquote()
                << QStringLiteral("PdfDownloadService: HTTP Error in downloading the PDF: ") +
                       QString::number(outcome.status)
                << BackendFrame::clip(transfer->errorBody);
            co_return outcome;
        }
        const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
        if (raw->error() != QNetworkReply::NoError ||
            (announced.isValid() && !raw->hasRawHeader("Content-Encoding") &&
             qint64(transfer->body.size()) < announced.toLongLong()))
            throw BackendError(BackendError::Kind::Network,
                               QStringLiteral("document from %1 cut short").arg(host));
        outcome.bytes = std::move(transfer->body);
        qCDebug(lcReader) << "PdfDownloadService: File downloaded and cached";
    } catch (const std::exception& error) {
        outcome.error = BackendFrame::describe(error);
        qCDebug(lcReader).noquote() << QStringLiteral("PdfDownloadService: Download Error: ") + outcome.error;
    }
    co_return outcome;
}
