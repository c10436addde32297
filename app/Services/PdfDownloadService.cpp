/*
 * Adds the key pair only to backend addresses and streams a document through
 * HttpTransport::download. The start address and every redirect target are checked with
 * BackendFrame::checkAddress. A transport failure goes to BackendFrame::raise before the status is
 * read, and every caught exception becomes the outcome's error text.
 */
#include "PdfDownloadService.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Utils/Logging.h"

namespace {
// A process-wide limit, read when each request is built, so setMaxDocumentBytes affects later
// downloads but not one already running.
qint64 g_maxDocument = 1024ll * 1024 * 1024;
} // namespace

qint64 PdfDownloadService::maxDocumentBytes() {
    return g_maxDocument;
}

void PdfDownloadService::setMaxDocumentBytes(qint64 bytes) {
    g_maxDocument = bytes;
}

QUrl PdfDownloadService::keyedAddress(const QString& fileLink, const KeyPair& keys) {
    QUrl url(fileLink, QUrl::StrictMode);
    const QUrl backend = BackendFrame::apiRoot();
    const QString scheme = url.scheme().toLower();
    // The host match ignores case and needs a valid URL with a host; a relative link has no host
    // and comes back unchanged.
    const bool ownHost = url.isValid() && !url.host().isEmpty() &&
                         url.host().compare(backend.host(), Qt::CaseInsensitive) == 0;
    const bool safe = scheme == QLatin1String("https") ||
                      (scheme == QLatin1String("http") && BackendFrame::isLoopbackHost(url.host()));
    if (!ownHost || !safe)
        return url;
    QStringList items;
    const QString query = url.query(QUrl::FullyEncoded);
    // Items are kept encoded as they stand and only the decoded key is compared, so
    // "key%5Fidentity" is dropped just like "key_identity".
    for (const QString& item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toLatin1());
        if (key != QLatin1String("key_identity") && key != QLatin1String("key_credential"))
            items << item;
    }
    // The pair goes last, after the kept items in their original order.
    items << keys.query();
    url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QCoro::Task<PdfDownloadService::Outcome> PdfDownloadService::download(QUrl url, Progress progress) {
    Outcome outcome;
    try {
        BackendFrame::checkAddress(url);
        HttpTransport::DocumentRequest request;
        request.url = url;
        // Only a BackendError thrown by checkAddress becomes a refusal of the redirect.
        request.mayRedirect = [](const QUrl& target, int) {
            try {
                BackendFrame::checkAddress(target);
                return true;
            } catch (const BackendError&) {
                return false;
            }
        };
        request.transferTimeoutMs = BackendFrame::transferTimeoutMs();
        request.maxBytes = maxDocumentBytes();
        request.progress = std::move(progress);
        HttpTransport::Document document = co_await HttpTransport::download(std::move(request));
        outcome.status = document.status;
        BackendFrame::raise(document.failure, document.message);
        // Any status other than 200 leaves bytes empty; the debug line shows only the clipped
        // start of the error body.
        if (outcome.status != 200) {
            outcome.error = QStringLiteral("status ") + QString::number(outcome.status);
            qCDebug(lcReader).noquote()
                << QStringLiteral("PdfDownloadService: HTTP Error in downloading the PDF: ") +
                       QString::number(outcome.status)
                << BackendFrame::clip(document.errorStart);
            co_return outcome;
        }
        outcome.bytes = std::move(document.bytes);
        qCDebug(lcReader) << "PdfDownloadService: File downloaded and cached";
    } catch (const std::exception& error) {
        outcome.error = BackendFrame::describe(error);
        qCDebug(lcReader).noquote() << QStringLiteral("PdfDownloadService: Download Error: ") + outcome.error;
    }
    co_return outcome;
}
