#pragma once

#include <QPixmap>
#include <QWidget>

// A decorative picture along the foot of a page, as wide as this widget and of a given height,
// drawn from this widget's top. It asks for no room of its own and takes the room left below the
// page's content, up to that height: when the content needs the room, the picture runs out of view
// at the bottom instead of lying under the content or making the page scroll.
class FootPicture : public QWidget {
    Q_OBJECT
public:
    explicit FootPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // The height the picture is drawn at (logical pixels), the most this widget takes.
    void setPictureHeight(int height);
    const QPixmap& picture() const { return m_picture; }
    QSize sizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    int m_height = 0;
};
