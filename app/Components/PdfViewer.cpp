/*
 * Builds the viewer from a document session, a page view, a bookmark panel and a status label, and
 * wires them together: loaded swaps the label for the pages, outlineReady fills the bookmarks,
 * failed goes to fail(). A load either opens given bytes directly or runs fetch(), a coroutine
 * that downloads the address, shows its progress in the label and opens the bytes on success.
 * Input refused up front is reported through a queued call, after the load call has returned.
 * fail() reports only the first failure and leaves its description in the label.
 */
#include "PdfViewer.h"

#include "PdfBookmarkView.h"
#include "PdfDocumentSession.h"
#include "PdfViewerController.h"
#include "Services/BackendError.h"
#include "Services/BackendFrame.h"
#include "Services/PdfDownloadService.h"
#include "Utils/Logging.h"

#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace {
const QString kCannotOpen = QStringLiteral("Unable to open the document");

// Takes guarded pointers because the viewer may be destroyed while the download is awaited; done
// runs only while the viewer still exists.
QCoro::Task<> fetch(QPointer<PdfViewer> viewer, QPointer<QLabel> status, QUrl url,
                    std::function<void(PdfDownloadService::Outcome)> done) {
    // Named, not a temporary of the awaiting expression: such temporaries are not safe across the
    // suspension with this compiler.
    PdfDownloadService::Progress progress = [viewer, status](qint64 received, qint64 total) {
        if (!viewer)
            return false; // the reader was closed: stop the transfer
        // A total of 0 means the size is unknown and avoids a division by zero; 512 of 2048 bytes
        // shows 25%.
        if (status && total > 0)
            status->setText(QStringLiteral("Loading… %1%").arg(received * 100 / total));
        return true;
    };
    PdfDownloadService service;
    QCoro::Task<PdfDownloadService::Outcome> transfer = service.download(url, progress);
    PdfDownloadService::Outcome outcome = co_await std::move(transfer);
    if (viewer)
        done(std::move(outcome));
}
} // namespace

PdfViewer::PdfViewer(PdfViewerController* controller, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_session(new PdfDocumentSession(this)), m_pages(new PdfPageView(this)),
      m_bookmarks(new PdfBookmarkView(this)), m_status(new QLabel(QStringLiteral("Loading…"), this)),
      m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("pdfViewer"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setObjectName(QStringLiteral("pdfStatus"));
    // The bookmark panel is not in this layout: placeBookmarks() sets its geometry over the right
    // side of the viewer.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages, 1);
    // Pages and status share the column with equal stretch; only one of them is shown at a time.
    column->addWidget(m_status, 1);
    m_pages->hide();
    m_bookmarks->hide();
    m_pages->setSession(m_session);
    connect(m_session, &PdfDocumentSession::loaded, this, [this] {
        m_status->hide();
        m_pages->show();
        if (m_callbacks.documentLoaded)
            m_callbacks.documentLoaded();
    });
    connect(m_session, &PdfDocumentSession::outlineReady, this,
            [this] { m_bookmarks->setOutline(m_session->outline()); });
    connect(m_session, &PdfDocumentSession::failed, this, &PdfViewer::fail);
    connect(m_pages, &PdfPageView::selectionChanged, this, [this](const QString& text) {
        if (m_callbacks.textSelectionChanged)
            m_callbacks.textSelectionChanged(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
    connect(m_bookmarks, &PdfBookmarkView::bookmarkChosen, this,
            [this](int page) { m_pages->goToPage(page); });
    // Closing the panel only hides it, so it can be shown again with its outline.
    connect(m_bookmarks, &PdfBookmarkView::closeRequested, m_bookmarks, &QWidget::hide);
    // Attached last, once the page view and session it connects to exist.
    if (controller)
        controller->attach(this);
}

PdfViewer::~PdfViewer() = default;

void PdfViewer::fail(const QString& error, const QString& description) {
    // Later failures, such as the session failing after an earlier one, are ignored so the caller
    // hears of one failure only.
    if (m_failed)
        return;
    m_failed = true;
    qCDebug(lcReader).noquote() << QStringLiteral("document not loaded: ") + description;
    m_status->setText(description);
    if (m_callbacks.documentLoadFailed)
        m_callbacks.documentLoadFailed(error, description);
}

void PdfViewer::loadFromBytes(DocumentBytes::Shared bytes) {
    // Null or empty bytes are refused before the session sees them.
    if (!bytes || bytes->empty()) {
        // Reported after the caller has finished setting up, like any other load.
        QMetaObject::invokeMethod(
            this, [this] { fail(kCannotOpen, QStringLiteral("No document was given.")); },
            Qt::QueuedConnection);
        return;
    }
    m_session->open(std::move(bytes));
}

void PdfViewer::loadFromUrl(const QString& url) {
    // Parsed strictly; checkAddress() throws BackendError for an address the request rules refuse.
    const QUrl address(url, QUrl::StrictMode);
    QString refused;
    if (url.isEmpty()) {
        refused = QStringLiteral("No document was given.");
    } else {
        try {
            BackendFrame::checkAddress(address);
        } catch (const BackendError&) {
            refused = QStringLiteral("The document address is not a secure web address.");
        }
    }
    if (!refused.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, refused] { fail(kCannotOpen, refused); }, Qt::QueuedConnection);
        return;
    }
    QPointer<PdfViewer> self(this);
    // Dereferencing self is sound here because fetch() calls done only while the viewer exists.
    fetch(self, m_status, address, [self](PdfDownloadService::Outcome outcome) {
        if (outcome.bytes) {
            self->m_session->open(DocumentBytes::take(std::move(*outcome.bytes)));
        } else if (outcome.status != 0) {
            self->fail(kCannotOpen,
                       QStringLiteral("The server answered with status %1.").arg(outcome.status));
        } else {
            self->fail(kCannotOpen, QStringLiteral("The document could not be downloaded: ") + outcome.error);
        }
    });
}

void PdfViewer::setPageLayout(PdfPageView::Layout layout, Qt::Orientation direction) {
    m_pages->setLayout(layout, direction);
}

void PdfViewer::openBookmarkView() {
    // The outline is only asked for here; it reaches the panel later through outlineReady.
    m_session->requestOutline();
    placeBookmarks();
    m_bookmarks->show();
    m_bookmarks->raise();
}

bool PdfViewer::isBookmarkViewOpen() const {
    return m_bookmarks->isVisible();
}

void PdfViewer::placeBookmarks() {
    // 30% of the viewer's width, kept within 240 and 420 pixels: 1000 gives 300, 600 gives 240,
    // 2000 gives 420.
    const int width = qBound(240, this->width() * 3 / 10, 420);
    m_bookmarks->setGeometry(this->width() - width, 0, width, height());
}

void PdfViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the panel on the right edge at full height as the viewer changes size.
    placeBookmarks();
}
