/*
 * Draws twelve accent-coloured dots on a ring, with a bright spot that moves around it and a
 * fading tail behind. A 50 ms timer repaints the widget and runs only while the widget is shown.
 * The bright spot's position comes from a clock started in the constructor, so the motion follows
 * real elapsed time and not the number of frames drawn.
 */
#include "CustomProgressIndicator.h"

#include "Components/Styles.h"

#include <QPainter>

#include <cmath>

CustomProgressIndicator::CustomProgressIndicator(int diameter, QWidget* parent) : SizedWidget(parent) {
    setFixedSize(diameter, diameter);
    m_frames.setInterval(50);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

void CustomProgressIndicator::showEvent(QShowEvent* event) {
    m_frames.start();
    SizedWidget::showEvent(event);
}

void CustomProgressIndicator::hideEvent(QHideEvent* event) {
    m_frames.stop();
    SizedWidget::hideEvent(event);
}

void CustomProgressIndicator::paintEvent(QPaintEvent*) {
    constexpr int dots = 12;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal side = qMin(width(), height());
    const qreal dotRadius = side * 0.075;
    const qreal ring = side / 2.0 - dotRadius;
    const QPointF centre = QRectF(rect()).center();
    // The position of the brightest dot within one 1.2 s turn.
    const qreal phase = std::fmod(m_clock.elapsed() / 1200.0, 1.0) * dots;
    for (int i = 0; i < dots; ++i) {
        // Example: at phase 3.5, dot 3 gets age (3.5 - 3 + 12) mod 12 / 12 = 0.5/12 and is nearly
        // opaque, while dot 4 gets 11.5/12 and is nearly invisible.
        qreal age = std::fmod(phase - i + dots, dots) / dots; // 0 = just lit
        QColor color(Styles::accent);
        color.setAlphaF(qBound(0.0, 1.0 - age, 1.0));
        // Subtracting π/2 puts dot 0 at the top, and dots follow clockwise because the y axis
        // points down.
        const qreal angle = 2 * M_PI * i / dots - M_PI / 2;
        p.setBrush(color);
        p.drawEllipse(centre + QPointF(std::cos(angle) * ring, std::sin(angle) * ring), dotRadius, dotRadius);
    }
}
