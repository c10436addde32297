#pragma once

#include <QPixmap>
#include <QWidget>

// A picture that takes the room its layout gives it: drawn whole and centred, as large as that
// room allows and never larger than its greatest side. Unlike a label's pixmap it asks for no
// room of its own, so a short window shrinks the picture instead of pushing its neighbours out.
class FittedPicture : public QWidget {
    Q_OBJECT
public:
    explicit FittedPicture(const QString& path, QWidget* parent = nullptr);

    // The longest the picture's larger side may be drawn (logical pixels).
    void setMaxSide(int side);
    // Where the picture is drawn, in this widget's coordinates (empty when it cannot be read).
    QRect pictureRect() const;
    // Where the picture is drawn in the parent's coordinates (the widget's place without one).
    QRect pictureGeometry() const;
    // The part of the drawn picture from a point to its far corner, in the parent's coordinates.
    // The point is placed as if the picture filled the widget: the picture keeps its proportions
    // and may fill one side only, so the point moves and shrinks with it.
    QRect roomFrom(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_source;
    QPixmap m_scaled;
    int m_maxSide = QWIDGETSIZE_MAX;
};
