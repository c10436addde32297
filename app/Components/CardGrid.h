#pragma once

#include <QList>
#include <QScrollArea>

// A scrolling grid of cards: a fixed number of cells in a row, each as wide as the row allows and
// high by the given aspect ratio (width to height), with gaps between rows and columns. An empty
// cell (a null widget) keeps its place.
class CardGrid : public QScrollArea {
    Q_OBJECT
public:
    struct Look {
        int columns = 3;
        int rowGap = 30;
        int columnGap = 20;
        qreal aspectRatio = 10.0 / 7.0;
        int paddingTop = 16;
        int paddingBottom = 16;
        int paddingSide = 0;
    };

    explicit CardGrid(Look look, QWidget* parent = nullptr);

    // Removes the cells (before a large grid is built again). A removed cell is hidden at once and
    // deleted when control is back in the event loop.
    void clear();
    // Replaces the cells; the grid takes ownership of them and removes the old ones as clear() does.
    void setCells(const QList<QWidget*>& cells);
    const QList<QWidget*>& cells() const { return m_cells; }
    // A cell height that follows the window rather than the cell's width (0: from the aspect ratio).
    void setFixedCellHeight(int height);
    int cellCount() const { return static_cast<int>(m_cells.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static void retire(const QList<QWidget*>& cells);
    void place();

    Look m_look;
    int m_fixedCellHeight = 0;
    QWidget* m_content;
    QList<QWidget*> m_cells;
};
