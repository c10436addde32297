/*
 * Forwards page commands to the attached viewer's page view, turning the 1-based page numbers it
 * exposes into the view's 0-based pages. The viewer is held by a QPointer, so after it is gone
 * each method does nothing or returns 0. attach() relays page changes and document loads as
 * changed().
 */
#include "PdfViewerController.h"

#include "PdfDocumentSession.h"
#include "PdfTextSearchResult.h"
#include "PdfViewer.h"

PdfViewerController::PdfViewerController(QObject* parent) : QObject(parent) {}

void PdfViewerController::attach(PdfViewer* viewer) {
    m_viewer = viewer;
    connect(viewer->pageView(), &PdfPageView::currentPageChanged, this, &PdfViewerController::changed);
    connect(viewer->session(), &PdfDocumentSession::loaded, this, &PdfViewerController::changed);
}

int PdfViewerController::pageNumber() const {
    // Stays 0 while a viewer is attached but has no pages yet.
    return m_viewer && pageCount() > 0 ? m_viewer->pageView()->currentPage() + 1 : 0;
}

int PdfViewerController::pageCount() const {
    return m_viewer ? m_viewer->pageView()->pageCount() : 0;
}

void PdfViewerController::previousPage() {
    // No bounds check here: at the first page this asks the view for page -1, and the view's
    // goToPage decides what that means.
    if (m_viewer)
        m_viewer->pageView()->goToPage(m_viewer->pageView()->currentPage() - 1);
}

void PdfViewerController::nextPage() {
    if (m_viewer)
        m_viewer->pageView()->goToPage(m_viewer->pageView()->currentPage() + 1);
}

void PdfViewerController::jumpToPage(int pageNumber) {
    if (m_viewer)
        m_viewer->pageView()->goToPage(pageNumber - 1);
}

PdfTextSearchResult* PdfViewerController::searchText(const QString& term) {
    // The previous result is deleted on a later turn of the event loop rather than at once.
    if (m_lastResult)
        m_lastResult->deleteLater();
    auto* result = new PdfTextSearchResult(this);
    m_lastResult = result;
    if (m_viewer)
        m_viewer->pageView()->setSearchResult(result);
    // Without a viewer the search starts with no session, so it completes on the next turn with no
    // hits.
    result->start(m_viewer ? m_viewer->session() : nullptr, term.trimmed());
    return result;
}
