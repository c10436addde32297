#pragma once

#include "Model/Stored/DocumentBytes.h"
#include "PdfPageView.h"

#include <QWidget>

#include <functional>
#include <optional>

class PdfBookmarkView;
class PdfDocumentSession;
class PdfViewerController;
class QLabel;

// The PDF viewer of the readers: loads a document from an address (downloaded under the request
// rules) or from bytes, shows its pages, its bookmarks on request and the hits of its controller's
// search, and reports loading, a load failure and the text selected.
class PdfViewer : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> documentLoaded;
        std::function<void(const QString& error, const QString& description)> documentLoadFailed;
        std::function<void(const std::optional<QString>& text)> textSelectionChanged;
    };

    PdfViewer(PdfViewerController* controller, Callbacks callbacks, QWidget* parent = nullptr);
    ~PdfViewer() override;

    // Only http(s) addresses that the request rules accept are loaded; anything else fails.
    void loadFromUrl(const QString& url);
    void loadFromBytes(DocumentBytes::Shared bytes);

    void setPageLayout(PdfPageView::Layout layout, Qt::Orientation direction);
    void openBookmarkView();
    bool isBookmarkViewOpen() const;

    PdfDocumentSession* session() const { return m_session; }
    PdfPageView* pageView() const { return m_pages; }
    PdfBookmarkView* bookmarkView() const { return m_bookmarks; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fail(const QString& error, const QString& description);
    void placeBookmarks();

    PdfDocumentSession* m_session;
    PdfPageView* m_pages;
    PdfBookmarkView* m_bookmarks;
    QLabel* m_status;
    Callbacks m_callbacks;
    bool m_failed = false;
};
