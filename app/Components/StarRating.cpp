/*
 * Draws five whole stars from one size, and maps a release point back to a star when the rating is
 * selectable. The number of filled stars is the chosen value, or the shown-without-value count
 * while no value is set. Painting and hit testing use the same step, which is a star plus a gap of
 * a fifth of its size.
 */
#include "StarRating.h"

#include "Components/Styles.h"
#include "Glyphs.h"

#include <QMouseEvent>
#include <QPainter>

StarRating::StarRating(bool selectable, QWidget* parent) : QWidget(parent), m_selectable(selectable) {
    if (selectable)
        setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StarRating::setValue(std::optional<int> value) {
    m_value = value;
    update();
}

void StarRating::setShownWithoutValue(int stars) {
    m_shownWithoutValue = stars;
    update();
}

void StarRating::setStarSize(int size) {
    // Sizes below 8 become 8, so the gap (size / 5) is never zero.
    m_size = std::max(8, size);
    updateGeometry();
    update();
}

QSize StarRating::sizeHint() const {
    // Five stars plus four gaps. At the default size of 24 the width is 24*5 + 4*(24/5) = 120 + 16
    // = 136.
    return QSize(m_size * 5 + 4 * (m_size / 5), m_size);
}

std::optional<int> StarRating::starAt(QPoint point) const {
    const int step = m_size + m_size / 5;
    if (point.x() < 0 || point.y() < 0 || point.y() > m_size)
        return std::nullopt;
    // At size 24 the step is 28. A tap at x = 60 gives 60/28 = 2, which is star 3. A point in the
    // gap counts as the star on its left, and x of 140 or more falls past star 5 and gives
    // nothing.
    const int star = point.x() / step;
    return star < 5 ? std::optional<int>(star + 1) : std::nullopt;
}

void StarRating::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int step = m_size + m_size / 5;
    for (int star = 0; star < 5; ++star) {
        const QPointF centre(star * step + m_size / 2.0, m_size / 2.0 + 0.5);
        // A set value, even 0, replaces the shown-without-value count.
        const bool filled = star < m_value.value_or(m_shownWithoutValue);
        p.fillPath(Glyphs::starPath(centre, m_size / 2.0, m_size / 4.6),
                   filled ? QColor(Styles::orange) : QColor(0xFF7A7A7A));
    }
}

void StarRating::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_selectable)
        return;
    // A release that misses every star changes nothing. valueChanged comes only from taps, never
    // from setValue.
    if (const std::optional<int> star = starAt(event->position().toPoint())) {
        m_value = star;
        update();
        Q_EMIT valueChanged(*star);
    }
}
