#pragma once

#include <QWidget>

// The column of a book's cover beside its details: it holds the cover's frame at a cover's
// proportions (2 wide for 3 high inside the frame's padding), as large as the column allows, at its
// top and centred across it, so that the picture, drawn to cover its box, loses nothing at its
// sides. The column asks for no width of its own: the row around it shares the width out.
class CoverColumn : public QWidget {
    Q_OBJECT
public:
    explicit CoverColumn(QWidget* frame, QWidget* parent = nullptr);

    // The frame's padding around the picture, on each side.
    void setPadding(int padding);
    QWidget* frame() const { return m_frame; }
    // The frame's size for a column of that size.
    static QSize frameSize(QSize column, int padding);

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_frame;
    int m_padding = 0;
};
