#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QPolygonF>

#include <optional>

class PdfDocumentSession;
class PdfTextSearchResult;

// Draws the pages of a document: continuous (vertical or horizontal) or one page at a time,
// fitted to the view. Page images come from the session's worker, so scrolling never waits for
// the library; a page without its image yet is drawn blank. Draws the hits of a search (the
// current one stronger) and the text selected with the mouse.
class PdfPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Layout { Continuous, SinglePage };

    explicit PdfPageView(QWidget* parent = nullptr);

    void setSession(PdfDocumentSession* session);
    void setLayout(Layout layout, Qt::Orientation direction);
    Layout pageLayout() const { return m_layout; }
    Qt::Orientation direction() const { return m_direction; }

    int pageCount() const;
    // 0-based; the page under the middle of the view.
    int currentPage() const { return m_current; }
    void goToPage(int page);

    void setSearchResult(PdfTextSearchResult* result);
    // The selected text; empty when nothing is selected.
    QString selectedText() const { return m_selectionText; }
    void clearSelection();

    // Where a page lies in the view's content (logical pixels), for tests and for revealing hits.
    QRectF pageRect(int page) const;
    // Pages whose images are drawn and not placeholders, for tests.
    bool hasImage(int page) const { return m_images.contains(page); }
    // Pages whose search hits are outlined, for tests.
    bool hasHitOutlines(int page) const { return m_hitBounds.contains(page); }

Q_SIGNALS:
    void currentPageChanged(int page);
    void selectionChanged(const QString& text);
    void pageImageShown(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Slot {
        QRectF rect; // content coordinates
        qreal scale = 1;
    };
    void relayout();
    void updateCurrentPage();
    QList<int> visiblePages() const;
    QPointF contentOffset() const;
    void requestImages();
    void requestHitBounds(int page);
    void revealCurrentHit();
    std::optional<std::pair<int, QPointF>> pagePointAt(const QPoint& viewPoint) const;
    void onPageRendered(int page, const QImage& image);
    void evictImages();

    QPointer<PdfDocumentSession> m_session;
    QPointer<PdfTextSearchResult> m_search;
    Layout m_layout = Layout::SinglePage;
    Qt::Orientation m_direction = Qt::Horizontal;
    QList<Slot> m_slots;
    QSizeF m_contentSize;
    int m_current = 0;
    QHash<int, QImage> m_images;
    QList<int> m_imageOrder; // least recently drawn first
    QList<QPair<int, QSize>> m_lastWanted;
    QHash<int, QList<QList<QPolygonF>>> m_hitBounds; // of the current search, by page
    QList<int> m_hitRequests;
    int m_hitGeneration = 0;
    bool m_revealPending = false;
    int m_wheelAccumulated = 0;
    // Selection: a drag on one page.
    std::optional<std::pair<int, QPointF>> m_dragStart;
    bool m_dragged = false;
    int m_selectionPage = -1;
    QList<QPolygonF> m_selectionBounds;
    QString m_selectionText;
    quint64 m_selectionRequest = 0;
};
