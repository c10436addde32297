/*
 * Implements the PDF module's document interface on Qt Pdf by forwarding each call to the one
 * QPdfDocument it owns. It turns the library's results into the interface's types: selections
 * become text plus polygons, and the bookmark tree becomes a flat list where each entry carries
 * its depth. load() has to succeed before the page calls mean anything. The exported
 * tdl_create_pdf_document hands the caller a new, unloaded document, which the caller then owns.
 */
#include "QtPdfEngineDocument.h"

#include <QPdfBookmarkModel>
#include <QPdfSelection>

namespace {
// Walks the bookmark model depth-first and appends each entry before its children, so the list is
// in document order. For example, A with child B, followed by C, gives A(0), B(1), C(0). Entries
// deeper than level 64 are dropped together with their subtrees.
void collectOutline(const QPdfBookmarkModel& model, const QModelIndex& parent, QList<PdfOutlineEntry>& out,
                    int depth) {
    if (depth > 64)
        return;
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        PdfOutlineEntry entry;
        entry.title = model.data(index, int(QPdfBookmarkModel::Role::Title)).toString();
        entry.level = depth;
        entry.page = model.data(index, int(QPdfBookmarkModel::Role::Page)).toInt();
        entry.location = model.data(index, int(QPdfBookmarkModel::Role::Location)).toPointF();
        out.append(entry);
        collectOutline(model, index, out, depth + 1);
    }
}
} // namespace

bool QtPdfEngineDocument::load(QIODevice* device) {
    // A load from a device reports nothing by itself, so success is read from the status
    // afterwards. Any status other than Ready counts as a failure.
    m_document.load(device);
    return m_document.status() == QPdfDocument::Status::Ready;
}

// The library's own words for a document it cannot open, as the reader shows them.
QString QtPdfEngineDocument::errorDescription() const {
    // Maps Qt Pdf's error values to the reader's messages. File-not-found and
    // data-not-yet-available share one message, and every other value gets the generic text.
    switch (m_document.error()) {
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("The file is not a PDF document, or it is damaged.");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("The document is protected by a password.");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("The document is protected in a way this reader does not support.");
    case QPdfDocument::Error::FileNotFound:
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("The document could not be read.");
    default:
        return QStringLiteral("The document could not be opened.");
    }
}

int QtPdfEngineDocument::pageCount() const {
    return m_document.pageCount();
}

QSizeF QtPdfEngineDocument::pagePointSize(int page) const {
    return m_document.pagePointSize(page);
}

QImage QtPdfEngineDocument::render(int page, QSize size) {
    return m_document.render(page, size);
}

PdfEngineDocument::Selection QtPdfEngineDocument::selection(int page, QPointF from, QPointF to) {
    // The interface's Selection pairs the selected text with the polygons that outline it on the
    // page.
    const QPdfSelection found = m_document.getSelection(page, from, to);
    return {found.text(), found.bounds()};
}

QList<QPolygonF> QtPdfEngineDocument::selectionAtIndex(int page, int start, int length) {
    return m_document.getSelectionAtIndex(page, start, length).bounds();
}

QString QtPdfEngineDocument::pageText(int page) {
    return m_document.getAllText(page).text();
}

QList<PdfOutlineEntry> QtPdfEngineDocument::outline() {
    QList<PdfOutlineEntry> entries;
    // A fresh bookmark model is built on every call, so each call reads the bookmarks again. The
    // model points at m_document only while this call runs.
    QPdfBookmarkModel bookmarks;
    bookmarks.setDocument(&m_document);
    collectOutline(bookmarks, QModelIndex(), entries, 0);
    return entries;
}

// The name is unmangled and the symbol is visible, so a loader can find it by the
// kCreatePdfEngineDocument name. The caller owns the returned object.
extern "C" __attribute__((visibility("default"))) PdfEngineDocument* tdl_create_pdf_document() {
    return new QtPdfEngineDocument;
}

TDL_MODULE_INTERFACE_VERSION(kPdfInterfaceVersion)
