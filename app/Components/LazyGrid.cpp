#include "LazyGrid.h"

#include "Components/Styles.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

LazyGrid::LazyGrid(int columns, qreal heightRatio, QWidget* parent)
    : QAbstractScrollArea(parent), m_columns(std::max(1, columns)), m_heightRatio(heightRatio) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    // The orange thumb of the screens' scroll bars.
    verticalScrollBar()->setStyleSheet(Styles::orangeScrollBar());
}

void LazyGrid::setColumns(int columns) {
    m_columns = std::max(1, columns);
    updateScrollRange();
    layoutCells(false);
}

void LazyGrid::setSpacing(int horizontal, int vertical) {
    m_hSpacing = horizontal;
    m_vSpacing = vertical;
    updateScrollRange();
    layoutCells(false);
}

void LazyGrid::setFixedCellHeight(int height) {
    if (height == m_fixedCellHeight)
        return;
    m_fixedCellHeight = std::max(0, height);
    updateScrollRange();
    layoutCells(false);
}

void LazyGrid::setCount(int count) {
    m_count = std::max(0, count);
    updateScrollRange();
    layoutCells(true);
}

void LazyGrid::refresh() {
    layoutCells(true);
}

void LazyGrid::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

int LazyGrid::cellWidth() const {
    // The scroll bar's room is kept whether it shows or not: cells that changed size with it would
    // make it come and go without end.
    const int free = width() - kScrollBarRoom - m_hSpacing * (m_columns - 1);
    return std::max(1, free / m_columns);
}

int LazyGrid::cellHeight() const {
    if (m_fixedCellHeight > 0)
        return m_fixedCellHeight;
    return std::max(1, int(cellWidth() * m_heightRatio));
}

int LazyGrid::rowCount() const {
    return (m_count + m_columns - 1) / m_columns;
}

QRect LazyGrid::cellRect(int index) const {
    const int row = index / m_columns;
    const int column = index % m_columns;
    const int x = column * (cellWidth() + m_hSpacing);
    const int y = row * (cellHeight() + m_vSpacing) - verticalScrollBar()->value();
    return QRect(x, y, cellWidth(), cellHeight());
}

QWidget* LazyGrid::cellAt(int index) const {
    auto found = m_cells.find(index);
    return found == m_cells.end() ? nullptr : found->second.widget;
}

void LazyGrid::ensureVisible(int index) {
    const QRect rect = cellRect(index);
    if (rect.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top());
    else if (rect.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() - viewport()->height());
}

void LazyGrid::updateScrollRange() {
    const int rows = rowCount();
    const int total = rows == 0 ? 0 : rows * cellHeight() + (rows - 1) * m_vSpacing;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void LazyGrid::layoutCells(bool refreshKept) {
    const int rowHeight = cellHeight() + m_vSpacing;
    const int top = verticalScrollBar()->value();
    // One row beyond each edge, so that a short scroll shows cells that exist already.
    const int firstRow = std::max(0, top / rowHeight - 1);
    const int lastRow = std::min(rowCount() - 1, (top + viewport()->height()) / rowHeight + 1);
    const int first = firstRow * m_columns;
    const int last = lastRow < 0 ? -1 : std::min(m_count - 1, (lastRow + 1) * m_columns - 1);

    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const bool inRange = it->first >= first && it->first <= last;
        if (inRange && (!refreshKept || it->second.key == keyOf(it->first))) {
            ++it;
            continue;
        }
        delete it->second.widget;
        it = m_cells.erase(it);
    }
    int built = 0;
    for (int index = first; index <= last; ++index) {
        auto found = m_cells.find(index);
        if (found == m_cells.end()) {
            // A few new cells per turn of the event loop: the window keeps answering while a
            // screenful of cards is built; the rest follow on the next turns.
            if (built == kCellsPerTurn) {
                scheduleLayout();
                break;
            }
            ++built;
            QWidget* widget = m_builder ? m_builder(index, viewport()) : nullptr;
            if (!widget)
                continue;
            found = m_cells.emplace(index, Cell{widget, keyOf(index)}).first;
            widget->setParent(viewport());
        } else if (refreshKept && m_updater) {
            m_updater(index, found->second.widget);
        }
        found->second.widget->setGeometry(cellRect(index));
        found->second.widget->show();
    }
}

void LazyGrid::scheduleLayout() {
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        m_layoutPending = false;
        layoutCells(false);
    });
}

void LazyGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    layoutCells(false);
}

void LazyGrid::scrollContentsBy(int, int) {
    layoutCells(false);
}

bool LazyGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        updateScrollRange();
        layoutCells(false);
    }
    return QAbstractScrollArea::viewportEvent(event);
}
