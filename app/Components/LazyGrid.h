#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>

// A scrolled grid of equal cells, `columns` to a row, each as high as its width times
// `heightRatio`. Only the cells in view, and a row on either side, exist as widgets: a list of
// thousands of items costs what a screenful costs. A cell keeps its widget while it stays in view
// and its key is unchanged; refresh() updates such cells in place and rebuilds the others. A cell
// that leaves is hidden at once and deleted once control is back in the event loop.
class LazyGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(int index, QWidget* parent)>;
    using Updater = std::function<void(int index, QWidget* cell)>;
    using KeyOf = std::function<QString(int index)>;

    LazyGrid(int columns, qreal heightRatio, QWidget* parent = nullptr);

    void setBuilder(Builder builder) { m_builder = std::move(builder); }
    void setUpdater(Updater updater) { m_updater = std::move(updater); }
    void setKeyOf(KeyOf keyOf) { m_keyOf = std::move(keyOf); }
    void setColumns(int columns);
    void setSpacing(int horizontal, int vertical);
    // Room above the first row and below the last, scrolled with the cells.
    void setPadding(int top, int bottom);
    // Cells of this height whatever their width (a one-column list of cards); 0 goes back to the
    // height ratio.
    void setFixedCellHeight(int height);

    int count() const { return m_count; }
    // The number of cells changed or their items did: the cells in view are checked again.
    void setCount(int count);
    void refresh();
    // Back to the first row.
    void scrollToTop();

    // The cell widgets that exist now, and the one of an index when it exists (tests).
    int builtCount() const { return int(m_cells.size()); }
    QWidget* cellAt(int index) const;
    QRect cellRect(int index) const; // in viewport coordinates
    // Makes the cell of an index visible, scrolling as little as possible.
    void ensureVisible(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    static constexpr int kScrollBarRoom = 12;
    static constexpr int kCellsPerTurn = 3;
    struct Cell {
        QWidget* widget;
        QString key;
    };
    QWidget* rowWidget(int row);
    int cellWidth() const;
    int cellHeight() const;
    int rowCount() const;
    void updateScrollRange();
    void layoutCells(bool refreshKept);
    static void retire(QWidget* cell);
    QString keyOf(int index) const { return m_keyOf ? m_keyOf(index) : QString::number(index); }

    int m_columns;
    qreal m_heightRatio;
    int m_hSpacing = 16;
    int m_vSpacing = 16;
    int m_paddingTop = 0;
    int m_paddingBottom = 0;
    int m_fixedCellHeight = 0;
    int m_count = 0;
    Builder m_builder;
    Updater m_updater;
    KeyOf m_keyOf;
    std::map<int, Cell> m_cells;
    // The cells of a row lie in a widget of the row, shown once its new cells are in it: every
    // widget shown on its own in a window under the pointer asks the display where the pointer
    // is, which is a round trip to the display server.
    std::map<int, QWidget*> m_rows;
    // Ends the turn's count of new cells and builds those still missing.
    QTimer m_nextCells;
    int m_builtThisTurn = 0;
};
