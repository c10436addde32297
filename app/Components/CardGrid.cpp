/*
 * Places cells by hand in a content widget inside the scroll area. setCells reparents and shows
 * them. place computes every cell's geometry and the content's height again on each resize, each
 * new cell list and each change of fixed height. Old cells are hidden at once and deleted later.
 */
#include "CardGrid.h"

#include <QResizeEvent>
#include <QScrollBar>

CardGrid::CardGrid(Look look, QWidget* parent) : QScrollArea(parent), m_look(look), m_content(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    // The widget is not resizable because place sets the content's size itself, and that height
    // sets the scroll range.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
}

void CardGrid::clear() {
    retire(m_cells);
    m_cells.clear();
}

void CardGrid::setCells(const QList<QWidget*>& cells) {
    retire(m_cells);
    m_cells = cells;
    for (QWidget* cell : m_cells)
        if (cell) {
            cell->setParent(m_content);
            cell->show();
        }
    place();
}

void CardGrid::retire(const QList<QWidget*>& cells) {
    // The grid is often rebuilt from inside one of its cells' own handlers (a tapped card that opens
    // or removes a book makes its holder notify): such a cell must outlive the handler.
    for (QWidget* cell : cells)
        if (cell) {
            cell->hide();
            cell->deleteLater();
        }
}

void CardGrid::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    place();
}

void CardGrid::setFixedCellHeight(int height) {
    if (height == m_fixedCellHeight)
        return;
    m_fixedCellHeight = std::max(height, 0);
    place();
}

void CardGrid::place() {
    const int columns = std::max(1, m_look.columns);
    const int available = viewport()->width() - 2 * m_look.paddingSide;
    // Example: a 700-pixel viewport with no side padding, 3 columns and gaps of 20 gives (700 −
    // 40) / 3 = 220 pixels a cell, and 220 / (10/7) = 154 pixels high.
    const int cellWidth = std::max(1, (available - (columns - 1) * m_look.columnGap) / columns);
    const int cellHeight =
        m_fixedCellHeight > 0 ? m_fixedCellHeight : std::max(1, int(cellWidth / m_look.aspectRatio));
    // Rounds up: 7 cells in 3 columns make 3 rows.
    const int rows = (static_cast<int>(m_cells.size()) + columns - 1) / columns;
    for (int i = 0; i < m_cells.size(); ++i) {
        QWidget* cell = m_cells[i];
        if (!cell)
            continue;
        const int row = i / columns;
        const int column = i % columns;
        cell->setGeometry(m_look.paddingSide + column * (cellWidth + m_look.columnGap),
                          m_look.paddingTop + row * (cellHeight + m_look.rowGap), cellWidth, cellHeight);
    }
    const int height =
        rows == 0 ? 0
                  : m_look.paddingTop + rows * cellHeight + (rows - 1) * m_look.rowGap + m_look.paddingBottom;
    m_content->resize(viewport()->width(), height);
}
