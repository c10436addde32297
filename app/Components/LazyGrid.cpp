#include "LazyGrid.h"

#include "Components/Styles.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <vector>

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
    // A timer of the event loop rather than a queued call: queued calls posted while the posted
    // events are delivered run in the same turn, before the paint, so that every cell of the
    // view would be built in one long frame.
    m_nextCells.setSingleShot(true);
    m_nextCells.setInterval(0);
    connect(&m_nextCells, &QTimer::timeout, this, [this] {
        m_builtThisTurn = 0;
        layoutCells(false);
    });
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

void LazyGrid::setPadding(int top, int bottom) {
    m_paddingTop = std::max(0, top);
    m_paddingBottom = std::max(0, bottom);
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
    const int y = m_paddingTop + row * (cellHeight() + m_vSpacing) - verticalScrollBar()->value();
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
    const int total =
        rows == 0 ? 0 : m_paddingTop + rows * cellHeight() + (rows - 1) * m_vSpacing + m_paddingBottom;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void LazyGrid::layoutCells(bool refreshKept) {
    const int rowHeight = cellHeight() + m_vSpacing;
    const int top = verticalScrollBar()->value() - m_paddingTop;
    // One row beyond each edge, so that a short scroll shows cells that exist already.
    const int firstRow = std::max(0, top / rowHeight - 1);
    const int lastRow = std::min(rowCount() - 1, std::max(0, top + viewport()->height()) / rowHeight + 1);

    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it->first >= firstRow && it->first <= lastRow) {
            ++it;
            continue;
        }
        retire(it->second); // with its cells
        it = m_rows.erase(it);
    }
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const int row = it->first / m_columns;
        const bool inRange = row >= firstRow && row <= lastRow && it->first < m_count;
        if (inRange && (!refreshKept || it->second.key == keyOf(it->first))) {
            ++it;
            continue;
        }
        if (inRange || m_rows.count(row))
            retire(it->second.widget);
        it = m_cells.erase(it);
    }
    std::vector<QWidget*> newRows;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int first = row * m_columns;
        const int last = std::min(m_count, first + m_columns) - 1;
        bool missing = false;
        for (int index = first; index <= last && !missing; ++index)
            missing = !m_cells.count(index);
        // A few new cells per turn of the event loop, however often the grid is laid out in that
        // turn (a resize, a scroll, a refresh), and whole rows of them: the window keeps
        // answering while a screenful of cards is built; the rest follow on the next turns.
        const bool build = missing && m_builtThisTurn < kCellsPerTurn;
        if (!build && !m_rows.count(row))
            continue;
        const bool rowIsNew = !m_rows.count(row);
        QWidget* rowWidget = this->rowWidget(row);
        if (rowIsNew)
            newRows.push_back(rowWidget);
        const QRect rowRect(0, cellRect(first).y(), viewport()->width(), cellHeight());
        rowWidget->setGeometry(rowRect);
        for (int index = first; index <= last; ++index) {
            auto found = m_cells.find(index);
            if (found == m_cells.end()) {
                if (!build)
                    continue;
                ++m_builtThisTurn;
                m_nextCells.start();
                QWidget* widget = m_builder ? m_builder(index, rowWidget) : nullptr;
                if (!widget)
                    continue;
                if (widget->parentWidget() != rowWidget)
                    widget->setParent(rowWidget);
                found = m_cells.emplace(index, Cell{widget, keyOf(index)}).first;
            } else if (refreshKept && m_updater) {
                m_updater(index, found->second.widget);
            }
            found->second.widget->setGeometry(cellRect(index).translated(0, -rowRect.y()));
            // Costs nothing in a row that is not shown yet.
            found->second.widget->show();
        }
    }
    for (QWidget* row : newRows)
        row->show();
}

QWidget* LazyGrid::rowWidget(int row) {
    auto found = m_rows.find(row);
    if (found != m_rows.end())
        return found->second;
    // Created hidden: a child added to a shown widget stays hidden until it is shown.
    auto* widget = new QWidget(viewport());
    return m_rows.emplace(row, widget).first->second;
}

void LazyGrid::retire(QWidget* cell) {
    // The grid is often refreshed from inside one of its cells' own handlers (a tapped card whose
    // holder notifies at once): such a cell must outlive the handler.
    cell->hide();
    cell->deleteLater();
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
