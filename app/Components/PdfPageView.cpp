/*
 * Shows the pages of a PdfDocumentSession in a scroll area, either one page fitted to the view or
 * all pages in a column or a row. relayout() turns the page sizes into slots, each a content
 * rectangle with a scale, and painting, hit testing, scrolling and the current page are all worked
 * out from those slots. Painting drives the requests: it asks the session for missing page images
 * and for the outlines of search hits on the pages it draws, and the answers arrive as session
 * signals that trigger a repaint. Page images are cached per page up to a byte budget, least
 * recently used first out. Mouse drags ask for text selections, whose answers are matched by id.
 */
#include "PdfPageView.h"

#include "PdfDocumentSession.h"
#include "PdfTextSearchResult.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
// The gap around the pages and between them, in view pixels.
constexpr qreal kMargin = 12;
constexpr qreal kSpacing = 12;
// Pages are fitted to the view but never drawn larger than 1.6 times their printed size.
constexpr qreal kMaxScale = 1.6 * 96.0 / 72.0;
// Page images kept beside the ones on screen.
constexpr qint64 kImageBudget = 160ll * 1024 * 1024;

// Hits, the current hit and the selection are painted as part-transparent fills, so the page text
// stays readable beneath them.
const QColor kHit(0xFF, 0xD5, 0x4F, 0x80);
const QColor kCurrentHit(0xEA, 0x65, 0x17, 0x90);
const QColor kSelection(0x1D, 0x8B, 0xCE, 0x55);
} // namespace

// Takes focus by click and by tab, so the page keys reach keyPressEvent; the I-beam cursor suits
// selecting text by dragging.
PdfPageView::PdfPageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Images, wanted sizes and the selection belong to the previous document and are dropped.
// selectionReady is taken only for the latest request id, and it signals selectionChanged only
// when the text differs. hitBoundsReady is taken only for the current search generation, and it
// finishes a pending reveal of the current hit.
void PdfPageView::setSession(PdfDocumentSession* session) {
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    m_images.clear();
    m_imageOrder.clear();
    m_lastWanted.clear();
    m_current = 0;
    clearSelection();
    if (session) {
        connect(session, &PdfDocumentSession::loaded, this, [this] {
            relayout();
            Q_EMIT currentPageChanged(m_current);
        });
        connect(session, &PdfDocumentSession::pageRendered, this, &PdfPageView::onPageRendered);
        connect(session, &PdfDocumentSession::selectionReady, this,
                [this](quint64 id, int page, const QString& text, const QList<QPolygonF>& bounds) {
                    if (id != m_selectionRequest)
                        return;
                    m_selectionPage = page;
                    m_selectionBounds = bounds;
                    const bool changed = m_selectionText != text;
                    m_selectionText = text;
                    viewport()->update();
                    if (changed)
                        Q_EMIT selectionChanged(text);
                });
        connect(session, &PdfDocumentSession::hitBoundsReady, this,
                [this](int page, int generation, const QList<QList<QPolygonF>>& bounds) {
                    if (!m_search || generation != m_search->generation())
                        return;
                    m_hitBounds.insert(page, bounds);
                    viewport()->update();
                    if (m_revealPending)
                        revealCurrentHit();
                });
    }
    relayout();
}

void PdfPageView::setLayout(Layout layout, Qt::Orientation direction) {
    if (layout == m_layout && direction == m_direction)
        return;
    // The current page is noted before relayout and turned to after it, so the reader stays on the
    // same page.
    const int page = m_current;
    m_layout = layout;
    m_direction = direction;
    relayout();
    goToPage(page);
}

int PdfPageView::pageCount() const {
    // No pages count until loading has finished, so relayout makes no slots while loading or after
    // a failure.
    return m_session && m_session->state() == PdfDocumentSession::State::Ready ? m_session->pageCount() : 0;
}

QRectF PdfPageView::pageRect(int page) const {
    return page >= 0 && page < m_slots.size() ? m_slots.at(page).rect : QRectF();
}

// The scroll bar values are the content coordinates at the view's top-left corner.
QPointF PdfPageView::contentOffset() const {
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Each page gets a scale, in pixels per point, and a rect in content coordinates. A page with an
// empty size keeps an empty slot of scale 1, so slot indices stay page numbers. Single page layout
// fits the page in both directions and centres it in the view. The column fits the width and the
// row fits the height, each capped at kMaxScale and never below 0.05.
void PdfPageView::relayout() {
    m_slots.clear();
    const int pages = pageCount();
    const QSizeF view = viewport()->size();
    qreal along = kMargin;
    qreal across = 0;
    for (int page = 0; page < pages; ++page) {
        const QSizeF size = m_session->pageSize(page);
        if (size.isEmpty()) {
            m_slots.append({QRectF(), 1});
            continue;
        }
        Slot slot;
        if (m_layout == Layout::SinglePage) {
            slot.scale = std::min({(view.width() - 2 * kMargin) / size.width(),
                                   (view.height() - 2 * kMargin) / size.height(), kMaxScale});
            slot.scale = std::max(slot.scale, 0.05);
            const QSizeF drawn = size * slot.scale;
            slot.rect = QRectF(
                QPointF((view.width() - drawn.width()) / 2, (view.height() - drawn.height()) / 2), drawn);
        } else if (m_direction == Qt::Vertical) {
            slot.scale = std::max(std::min((view.width() - 2 * kMargin) / size.width(), kMaxScale), 0.05);
            const QSizeF drawn = size * slot.scale;
            slot.rect = QRectF(QPointF(0, along), drawn);
            along += drawn.height() + kSpacing;
            across = std::max(across, drawn.width());
        } else {
            slot.scale = std::max(std::min((view.height() - 2 * kMargin) / size.height(), kMaxScale), 0.05);
            const QSizeF drawn = size * slot.scale;
            slot.rect = QRectF(QPointF(along, 0), drawn);
            along += drawn.width() + kSpacing;
            across = std::max(across, drawn.height());
        }
        m_slots.append(slot);
    }
    if (m_layout == Layout::SinglePage) {
        // Single page layout never scrolls: the content is the view, so both scroll ranges come
        // out 0.
        m_contentSize = view;
    } else if (m_direction == Qt::Vertical) {
        // along started at the margin and gained a spacing after every page, so the last spacing
        // is swapped for the end margin. For example, two pages 792 points tall at scale 1 give
        // along 1620, which is 12 + 792 + 12 + 792 + 12. Pages narrower than the widest are then
        // centred across the content.
        m_contentSize = QSizeF(std::max(across + 2 * kMargin, view.width()), along - kSpacing + kMargin);
        for (Slot& slot : m_slots)
            slot.rect.moveLeft((m_contentSize.width() - slot.rect.width()) / 2);
    } else {
        m_contentSize = QSizeF(along - kSpacing + kMargin, std::max(across + 2 * kMargin, view.height()));
        for (Slot& slot : m_slots)
            slot.rect.moveTop((m_contentSize.height() - slot.rect.height()) / 2);
    }
    // A page fitted across the view may come out a hair wider or taller than the view in floating
    // point: that hair is no reason for a scroll range, which would show a second scroll bar.
    const auto range = [](qreal content, qreal shown) { return std::max(0, qCeil(content - shown - 0.01)); };
    // For example, content 800.004 tall in a view 800 tall gives ceil(-0.006), so the range is 0.
    horizontalScrollBar()->setRange(0, range(m_contentSize.width(), view.width()));
    horizontalScrollBar()->setPageStep(int(view.width()));
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setRange(0, range(m_contentSize.height(), view.height()));
    verticalScrollBar()->setPageStep(int(view.height()));
    verticalScrollBar()->setSingleStep(40);
    viewport()->update();
}

// lower_bound needs the slots in increasing order along the scrolling direction, as relayout
// places them. The loop stops at the first slot that starts past the end of the view.
QList<int> PdfPageView::visiblePages() const {
    QList<int> pages;
    if (m_layout == Layout::SinglePage) {
        if (m_current >= 0 && m_current < m_slots.size())
            pages.append(m_current);
        return pages;
    }
    const QRectF visible(contentOffset(), viewport()->size());
    // Slots are in page order along the scrolling direction: find the first one that reaches in.
    auto first =
        std::lower_bound(m_slots.begin(), m_slots.end(), visible, [this](const Slot& slot, const QRectF& v) {
            return m_direction == Qt::Vertical ? slot.rect.bottom() < v.top() : slot.rect.right() < v.left();
        });
    for (auto it = first; it != m_slots.end(); ++it) {
        if (m_direction == Qt::Vertical ? it->rect.top() > visible.bottom()
                                        : it->rect.left() > visible.right())
            break;
        if (it->rect.intersects(visible))
            pages.append(int(it - m_slots.begin()));
    }
    return pages;
}

// The current page is the first whose end, plus the following gap, lies past the middle of the
// view. For example, with page 0 ending at 804 and a gap of 12, a middle at 810 still gives page 0
// and a middle at 820 gives page 1. If the middle lies past every page, the current page stays as
// it was.
void PdfPageView::updateCurrentPage() {
    if (m_layout == Layout::SinglePage || m_slots.isEmpty())
        return;
    const QPointF offset = contentOffset();
    const QSizeF view = viewport()->size();
    int page = m_current;
    const bool vertical = m_direction == Qt::Vertical;
    const QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const qreal middle = vertical ? offset.y() + view.height() / 2 : offset.x() + view.width() / 2;
    for (int i = 0; i < m_slots.size(); ++i) {
        const QRectF& r = m_slots.at(i).rect;
        const qreal end = (vertical ? r.bottom() : r.right()) + kSpacing;
        if (middle < end) {
            page = i;
            break;
        }
    }
    // At the end of the document the last page counts as current once it shows.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum()) {
        const QRectF& last = m_slots.constLast().rect;
        if ((vertical ? last.top() : last.left()) <
            (vertical ? offset.y() + view.height() : offset.x() + view.width()))
            page = int(m_slots.size()) - 1;
    }
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(page);
    }
}

void PdfPageView::goToPage(int page) {
    // Nothing happens without slots, e.g. End on an empty document; other page numbers out of
    // range are clamped.
    if (m_slots.isEmpty())
        return;
    page = std::clamp(page, 0, int(m_slots.size()) - 1);
    if (m_layout != Layout::SinglePage) {
        const QRectF& r = m_slots.at(page).rect;
        // With the scroll bars' signals blocked, the scroll area's own handling of the value
        // change does not run, and neither do scrollContentsBy and updateCurrentPage. So the asked
        // page becomes current even when another page holds the middle of the view, and the
        // viewport is repainted here instead.
        const QSignalBlocker blockV(verticalScrollBar());
        const QSignalBlocker blockH(horizontalScrollBar());
        if (m_direction == Qt::Vertical)
            verticalScrollBar()->setValue(int(r.top() - kMargin));
        else
            horizontalScrollBar()->setValue(int(r.left() - kMargin));
        viewport()->update();
    }
    viewport()->update();
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(page);
    }
}

// Outlines and the record of pages asked for belong to the previous search and are cleared. A
// repaint on hitsAdded is needed only when a visible page in [first, last] got hits; painting then
// requests their outlines.
void PdfPageView::setSearchResult(PdfTextSearchResult* result) {
    if (m_search)
        disconnect(m_search, nullptr, this, nullptr);
    m_search = result;
    m_hitBounds.clear();
    m_hitRequests.clear();
    m_hitGeneration = result ? result->generation() : 0;
    m_revealPending = false;
    if (result) {
        connect(result, &PdfTextSearchResult::currentHitChanged, this, &PdfPageView::revealCurrentHit);
        connect(result, &PdfTextSearchResult::changed, viewport(), qOverload<>(&QWidget::update));
        connect(result, &PdfTextSearchResult::hitsAdded, this, [this](int first, int last) {
            for (int page : visiblePages())
                if (page >= first && page <= last) {
                    viewport()->update(); // draws them, asking for their outlines
                    return;
                }
        });
    }
    viewport()->update();
}

// Asks once per page per search generation. A page without hits sends nothing and is not recorded,
// so it is looked at again on the next paint. The ranges follow hitsOnPage order, the same order
// paintEvent and revealCurrentHit use to pair outline lists with hits.
void PdfPageView::requestHitBounds(int page) {
    if (!m_search || !m_session || m_hitRequests.contains(page))
        return;
    QList<QPair<int, int>> ranges;
    const auto& hits = m_search->hits();
    for (int position : m_search->hitsOnPage(page))
        ranges.append({hits.at(position).start, hits.at(position).length});
    if (ranges.isEmpty())
        return;
    m_hitRequests.append(page);
    m_session->requestHitBounds(page, m_search->generation(), ranges);
}

// Turns to the page of the current hit first. When its outlines are not known yet, it asks for
// them, and hitBoundsReady calls this again once they arrive. The hit's position in hits() is
// taken as currentInstanceIndex() - 1, and its index within hitsOnPage is the index of its outline
// list.
void PdfPageView::revealCurrentHit() {
    if (!m_search)
        return;
    const auto hit = m_search->currentHit();
    if (!hit)
        return;
    if (hit->page != m_current || !visiblePages().contains(hit->page))
        goToPage(hit->page);
    const auto bounds = m_hitBounds.constFind(hit->page);
    if (bounds == m_hitBounds.constEnd()) {
        m_revealPending = true;
        requestHitBounds(hit->page);
        return;
    }
    m_revealPending = false;
    const QList<int> onPage = m_search->hitsOnPage(hit->page);
    const int index = int(onPage.indexOf(m_search->currentInstanceIndex() - 1));
    // Single page layout shows the whole page, so there is nothing to scroll and only a repaint is
    // needed.
    if (index < 0 || index >= bounds->size() || m_layout == Layout::SinglePage) {
        viewport()->update();
        return;
    }
    // The hit's polygons are in page points. Their union is scaled and moved into content
    // coordinates, and if it is not wholly visible the view centres it along the scrolling
    // direction only.
    QRectF area;
    for (const QPolygonF& polygon : bounds->at(index))
        area |= polygon.boundingRect();
    const Slot& slot = m_slots.at(hit->page);
    const QRectF inContent(slot.rect.topLeft() + area.topLeft() * slot.scale, area.size() * slot.scale);
    const QRectF visible(contentOffset(), viewport()->size());
    if (!visible.contains(inContent)) {
        if (m_direction == Qt::Vertical)
            verticalScrollBar()->setValue(int(inContent.center().y() - visible.height() / 2));
        else
            horizontalScrollBar()->setValue(int(inContent.center().x() - visible.width() / 2));
    }
    viewport()->update();
}

// paintEvent calls this on every repaint, and an unchanged wanted list is not sent again, since
// setWantedRenders replaces the worker's queue. Sizes are in device pixels: a slot 600 × 776 at
// ratio 2 wants a 1200 × 1552 image, and a page already cached at that size is left out.
void PdfPageView::requestImages() {
    if (!m_session || m_slots.isEmpty())
        return;
    QList<int> pages = visiblePages();
    if (!pages.isEmpty()) {
        // The neighbours next, so that turning a page finds its image ready.
        if (pages.constFirst() > 0)
            pages.append(pages.constFirst() - 1);
        if (pages.constLast() + 1 < m_slots.size() && !pages.contains(pages.constLast() + 1))
            pages.append(pages.constLast() + 1);
    }
    const qreal ratio = devicePixelRatioF();
    QList<QPair<int, QSize>> wanted;
    QList<PdfDocumentSession::RenderRequest> requests;
    for (int page : pages) {
        const QSize size = (m_slots.at(page).rect.size() * ratio).toSize();
        if (size.isEmpty())
            continue;
        const auto image = m_images.constFind(page);
        if (image != m_images.constEnd() && image->size() == size)
            continue;
        wanted.append({page, size});
        requests.append({page, size});
    }
    if (wanted == m_lastWanted)
        return;
    m_lastWanted = wanted;
    m_session->setWantedRenders(requests);
}

void PdfPageView::onPageRendered(int page, const QImage& image) {
    if (page < 0 || page >= m_slots.size() || image.isNull())
        return;
    // The page moves to the back of m_imageOrder, marking it the most recently used.
    m_images.insert(page, image);
    m_imageOrder.removeAll(page);
    m_imageOrder.append(page);
    // The delivered entry leaves m_lastWanted. If the image is later evicted and wanted again at
    // the same size, the list then differs, so requestImages sends the request again.
    m_lastWanted.removeIf(
        [page, &image](const QPair<int, QSize>& w) { return w.first == page && w.second == image.size(); });
    evictImages();
    if (visiblePages().contains(page))
        Q_EMIT pageImageShown(page);
    viewport()->update();
}

// Walks from the least recently used page and drops images until the total is within kImageBudget.
// Images of visible pages are kept even when that leaves the total above the budget.
void PdfPageView::evictImages() {
    qint64 total = 0;
    for (const QImage& image : std::as_const(m_images))
        total += image.sizeInBytes();
    const QList<int> visible = visiblePages();
    for (int i = 0; i < m_imageOrder.size() && total > kImageBudget;) {
        const int page = m_imageOrder.at(i);
        if (visible.contains(page)) {
            ++i;
            continue;
        }
        total -= m_images.value(page).sizeInBytes();
        m_images.remove(page);
        m_imageOrder.removeAt(i);
    }
}

void PdfPageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window).darker(112));
    // A new search generation since the last paint drops the outlines and request records of the
    // old search.
    if (m_search && m_search->generation() != m_hitGeneration) {
        m_hitGeneration = m_search->generation();
        m_hitBounds.clear();
        m_hitRequests.clear();
    }
    // Single page slots are already in view coordinates, since that layout never scrolls.
    const QPointF offset = m_layout == Layout::SinglePage ? QPointF() : contentOffset();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int page : visiblePages()) {
        const Slot& slot = m_slots.at(page);
        const QRectF r = slot.rect.translated(-offset);
        // A faint shadow is drawn, then a white page, so a page whose image has not arrived shows
        // blank.
        painter.fillRect(r.translated(1.5, 2), QColor(0, 0, 0, 40));
        painter.fillRect(r, Qt::white);
        const auto image = m_images.constFind(page);
        if (image != m_images.constEnd()) {
            painter.drawImage(r, *image);
            // Drawing a page counts as a use for evictImages.
            m_imageOrder.removeAll(page);
            m_imageOrder.append(page);
        }
        // Maps page points to view pixels: the page's corner plus the point times the slot's
        // scale.
        auto toView = [&](const QPolygonF& polygon) {
            QPolygonF mapped;
            mapped.reserve(polygon.size());
            for (const QPointF& point : polygon)
                mapped.append(r.topLeft() + point * slot.scale);
            return mapped;
        };
        if (m_search && m_search->hasResult()) {
            const auto bounds = m_hitBounds.constFind(page);
            if (bounds == m_hitBounds.constEnd()) {
                requestHitBounds(page);
            } else {
                const QList<int> onPage = m_search->hitsOnPage(page);
                const int current = m_search->currentInstanceIndex() - 1;
                // Outline list i belongs to onPage.at(i), so the current hit is the one whose
                // position equals currentInstanceIndex() - 1.
                for (int i = 0; i < bounds->size() && i < onPage.size(); ++i) {
                    const QColor colour = onPage.at(i) == current ? kCurrentHit : kHit;
                    for (const QPolygonF& polygon : bounds->at(i)) {
                        QPainterPath path;
                        path.addPolygon(toView(polygon));
                        painter.fillPath(path, colour);
                    }
                }
            }
        }
        if (page == m_selectionPage) {
            for (const QPolygonF& polygon : std::as_const(m_selectionBounds)) {
                QPainterPath path;
                path.addPolygon(toView(polygon));
                painter.fillPath(path, kSelection);
            }
        }
    }
    // The pages just drawn decide which images are asked for.
    requestImages();
}

void PdfPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The current page is kept through the layout for the new size.
    const int page = m_current;
    relayout();
    goToPage(page);
}

// Nothing is moved here: paintEvent reads the offset from the scroll bars, so the whole viewport
// is repainted and the current page is worked out again.
void PdfPageView::scrollContentsBy(int, int) {
    updateCurrentPage();
    viewport()->update();
}

void PdfPageView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // The larger of the two wheel axes decides the amount. In single page layout the amounts add
    // up until they reach one notch of 120 in either direction; then the page turns and the sum
    // restarts. Wheeling down gives negative amounts and goes forward, so two touchpad steps of
    // -60 turn one page.
    const int amount = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    if (m_layout == Layout::SinglePage) {
        m_wheelAccumulated += amount;
        if (m_wheelAccumulated <= -120) {
            m_wheelAccumulated = 0;
            goToPage(m_current + 1);
        } else if (m_wheelAccumulated >= 120) {
            m_wheelAccumulated = 0;
            goToPage(m_current - 1);
        }
        event->accept();
        return;
    }
    // Only a purely vertical wheel is redirected. Subtracting the amount makes a wheel step of
    // -120 move the row 120 pixels onward.
    if (m_direction == Qt::Horizontal && delta.x() == 0) {
        // A plain wheel moves along the row of pages.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - amount);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PdfPageView::keyPressEvent(QKeyEvent* event) {
    // In single page layout PageDown and Right turn forward, and PageUp and Left turn back. In the
    // scrolling layouts PageDown and PageUp go to the scroll area, while Left and Right reach it
    // after the switch.
    const bool single = m_layout == Layout::SinglePage;
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        if (single || event->key() == Qt::Key_PageDown) {
            if (single)
                goToPage(m_current + 1);
            else
                QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        if (single || event->key() == Qt::Key_PageUp) {
            if (single)
                goToPage(m_current - 1);
            else
                QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        break;
    case Qt::Key_Home:
        goToPage(0);
        return;
    case Qt::Key_End:
        // With no pages this asks for page -1, which goToPage ignores because there are no slots.
        goToPage(pageCount() - 1);
        return;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Returns the visible page under a view point, with the point converted to page points. For
// example, at scale 2 a point 100 pixels right of the page's corner is 50 points in. Between or
// outside the pages it returns nullopt.
std::optional<std::pair<int, QPointF>> PdfPageView::pagePointAt(const QPoint& viewPoint) const {
    const QPointF offset = m_layout == Layout::SinglePage ? QPointF() : contentOffset();
    const QPointF content = QPointF(viewPoint) + offset;
    for (int page : visiblePages()) {
        const Slot& slot = m_slots.at(page);
        if (slot.rect.contains(content))
            return std::make_pair(page, (content - slot.rect.topLeft()) / slot.scale);
    }
    return std::nullopt;
}

void PdfPageView::clearSelection() {
    // selectionChanged is sent only when there was a selection to clear.
    const bool had = !m_selectionText.isEmpty();
    m_selectionPage = -1;
    m_selectionBounds.clear();
    m_selectionText.clear();
    ++m_selectionRequest; // answers to earlier drags are dropped
    viewport()->update();
    if (had)
        Q_EMIT selectionChanged(QString());
}

void PdfPageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_session) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // nullopt when the press is not on a page, which makes the following moves do nothing.
    m_dragStart = pagePointAt(event->position().toPoint());
    m_dragged = false;
}

void PdfPageView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragStart || !m_session || !(event->buttons() & Qt::LeftButton))
        return;
    const int page = m_dragStart->first;
    const Slot& slot = m_slots.at(page);
    const QPointF offset = m_layout == Layout::SinglePage ? QPointF() : contentOffset();
    // A drag stays on the page where it started.
    const QPointF point = (event->position() + offset - slot.rect.topLeft()) / slot.scale;
    const QSizeF size = m_session->pageSize(page);
    // The point is clamped to the page's size, so dragging past an edge selects up to that edge.
    const QPointF clamped(std::clamp(point.x(), 0.0, size.width()),
                          std::clamp(point.y(), 0.0, size.height()));
    m_dragged = true;
    // Each move sends a new request and keeps its id. The selectionReady handler then drops
    // answers to earlier moves, and the worker keeps only the latest queued request.
    m_selectionRequest = m_session->requestSelection(page, m_dragStart->second, clamped);
}

void PdfPageView::mouseReleaseEvent(QMouseEvent* event) {
    // A press and release without a move is a click, which clears the selection.
    if (event->button() == Qt::LeftButton && m_dragStart && !m_dragged)
        clearSelection();
    m_dragStart.reset();
    QAbstractScrollArea::mouseReleaseEvent(event);
}
