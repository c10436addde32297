/*
 * Draws a centre dot and two hexagonal rings of dots whose radii pulse on a sine wave, each ring
 * lagging the one inside it. A 40 ms timer that runs only while the widget is shown drives the
 * repaints. windowResized keeps the widget square at a side taken from the window's width or
 * height, depending on the constructor's flag.
 */
#include "CustomProgressIndicatorDesktop.h"

#include "Components/Styles.h"

#include <QPainter>

#include <cmath>

CustomProgressIndicatorDesktop::CustomProgressIndicatorDesktop(bool widthFlag, QWidget* parent)
    : SizedWidget(parent), m_widthFlag(widthFlag) {
    m_frames.setInterval(40);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
    windowResized();
}

void CustomProgressIndicatorDesktop::windowResized() {
    const int side = px(m_widthFlag ? 0.05 * W() : 0.1 * H());
    setFixedSize(side, side);
}

void CustomProgressIndicatorDesktop::showEvent(QShowEvent* event) {
    m_frames.start();
    SizedWidget::showEvent(event);
}

void CustomProgressIndicatorDesktop::hideEvent(QHideEvent* event) {
    m_frames.stop();
    SizedWidget::hideEvent(event);
}

void CustomProgressIndicatorDesktop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Styles::accent));
    const qreal side = qMin(width(), height());
    const QPointF centre = QRectF(rect()).center();
    const qreal spacing = side / 5.0;
    const qreal maxRadius = spacing * 0.42;
    // Seconds since construction: the sine below completes one pulse per second.
    const qreal t = m_clock.elapsed() / 1000.0;
    // A centre dot and two rings of a hexagonal grid; the wave runs outwards from the centre.
    auto dot = [&](QPointF at, qreal delay) {
        // s runs from 0 to 1, so a dot's radius swings between 0.35 and 1 times maxRadius; ring r
        // starts its pulse 0.18·r seconds later.
        const qreal s = 0.5 + 0.5 * std::sin(2 * M_PI * (t - delay));
        p.drawEllipse(centre + at, maxRadius * (0.35 + 0.65 * s), maxRadius * (0.35 + 0.65 * s));
    };
    dot({0, 0}, 0);
    for (int ringIndex = 1; ringIndex <= 2; ++ringIndex) {
        for (int k = 0; k < 6; ++k) {
            const qreal a = M_PI / 3 * k;
            const QPointF corner(std::cos(a) * spacing * ringIndex, std::sin(a) * spacing * ringIndex);
            const QPointF nextCorner(std::cos(a + M_PI / 3) * spacing * ringIndex,
                                     std::sin(a + M_PI / 3) * spacing * ringIndex);
            // Each side of ring r holds r dots and leaves out its far corner, which starts the
            // next side, so ring 1 has 6 dots and ring 2 has 12. Outer centres lie 2·side/5 from
            // the middle, and adding maxRadius 0.084·side reaches 0.484·side, inside the half
            // side.
            for (int step = 0; step < ringIndex; ++step)
                dot(corner + (nextCorner - corner) * (qreal(step) / ringIndex), 0.18 * ringIndex);
        }
    }
}
