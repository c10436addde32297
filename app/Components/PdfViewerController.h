#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class PdfTextSearchResult;
class PdfViewer;

// Drives a PdfViewer: the page shown (1-based) and the page count, page turning, and whole-word
// search. Notifies on every change of the page or of the page count.
class PdfViewerController : public QObject {
    Q_OBJECT
public:
    explicit PdfViewerController(QObject* parent = nullptr);

    // 0 before a document has loaded.
    int pageNumber() const;
    int pageCount() const;
    void previousPage();
    void nextPage();
    void jumpToPage(int pageNumber);
    // Starts a whole-word search of the trimmed term; the result is owned by the controller and
    // lives until the next search.
    PdfTextSearchResult* searchText(const QString& term);

Q_SIGNALS:
    void changed();

private:
    friend class PdfViewer;
    void attach(PdfViewer* viewer);

    QPointer<PdfViewer> m_viewer;
    QPointer<PdfTextSearchResult> m_lastResult;
};
