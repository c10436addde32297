/*
 * Loads one picture from a path and draws it whole, centred and scaled with its proportions kept,
 * inside the widget and within a greatest side. pictureRect() computes the drawn rectangle.
 * pictureGeometry() and roomFrom() move that rectangle into the parent's coordinates. paintEvent()
 * keeps one scaled copy at device resolution.
 */
#include "FittedPicture.h"

#include <QPainter>

#include <algorithm>

FittedPicture::FittedPicture(const QString& path, QWidget* parent) : QWidget(parent), m_source(path) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void FittedPicture::setMaxSide(int side) {
    if (side == m_maxSide)
        return;
    // Values below 1 become 1, so the room in pictureRect() never has a zero or negative side.
    m_maxSide = std::max(side, 1);
    update();
}

QRect FittedPicture::pictureRect() const {
    if (m_source.isNull() || width() <= 0 || height() <= 0)
        return {};
    // For a 400 × 200 source in a 300 × 500 widget with a side of 250, the room is 250 × 250 and
    // the picture 250 × 125, with its top left at (25, 187).
    const QSize room(std::min(width(), m_maxSide), std::min(height(), m_maxSide));
    const QSize shown = m_source.size().scaled(room, Qt::KeepAspectRatio);
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

QRect FittedPicture::pictureGeometry() const {
    const QRect at = pictureRect();
    return at.isEmpty() ? geometry() : at.translated(pos());
}

QRect FittedPicture::roomFrom(const QPoint& point) const {
    const QRect at = pictureRect();
    QPoint corner = point;
    if (!at.isEmpty())
        corner = QPoint(at.x() + qRound(qreal(point.x()) * at.width() / width()),
                        at.y() + qRound(qreal(point.y()) * at.height() / height()));
    QRect room(corner + pos(), pictureGeometry().bottomRight());
    // A point at or past the far corner would give an empty or inverted rectangle, so the size is
    // kept at least 1 × 1.
    room.setSize(room.size().expandedTo(QSize(1, 1)));
    return room;
}

void FittedPicture::paintEvent(QPaintEvent*) {
    const QRect at = pictureRect();
    if (at.isEmpty())
        return;
    // Scaled once per size: repaints while nothing moves reuse it.
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(at.size()) * ratio).toSize();
    if (m_scaled.size() != device) {
        m_scaled = m_source.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(at.topLeft(), m_scaled);
}
