/*
 * Plays a burst of star-shaped confetti over the window. play resets the particles and starts the
 * clock and a 16 ms frame timer, and the first burst leaves the centre. Each step may add a burst
 * while the play time lasts, moves the particles, drops those below the window and repaints. The
 * overlay hides once the play is over and no particles remain, or at the latest 2.5 seconds after
 * the play ends.
 */
#include "ConfettiOverlay.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

ConfettiOverlay::ConfettiOverlay(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("ConfettiOverlay"));
    // Clicks go through to the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, &ConfettiOverlay::step);
    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
    hide();
}

QPainterPath ConfettiOverlay::drawStar(QSizeF size) {
    const qreal w = size.width();
    const qreal half = w / 2;
    const qreal outer = half;
    const qreal inner = half / 2.5;
    const qreal step = 2 * M_PI / 5;
    QPainterPath path;
    path.moveTo(w, half);
    // Each outer point at angle a is followed by an inner one halfway to the next, at 1/2.5 of the
    // radius, giving five points.
    for (qreal a = 0; a < 2 * M_PI; a += step) {
        path.lineTo(half + outer * std::cos(a), half + outer * std::sin(a));
        path.lineTo(half + inner * std::cos(a + step / 2), half + inner * std::sin(a + step / 2));
    }
    path.closeSubpath();
    return path;
}

void ConfettiOverlay::play() {
    m_particles.clear();
    m_clock.start();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
    emitBurst();
    m_frames.start();
}

void ConfettiOverlay::emitBurst() {
    std::uniform_real_distribution<double> direction(0, 2 * M_PI);
    std::uniform_real_distribution<double> force(5, 20);
    std::uniform_real_distribution<double> scale(0, 1);
    std::uniform_int_distribution<int> hue(0, 359);
    // Every burst starts at the centre; each particle gets its own direction, speed between 5 and
    // 20 per frame, size and hue.
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < particlesPerEmission; ++i) {
        const double angle = direction(m_random);
        const double speed = force(m_random);
        const double grow = scale(m_random);
        m_particles.append({centre, QPointF(std::cos(angle) * speed, std::sin(angle) * speed),
                            QSizeF(20 + 10 * grow, 10 + 5 * grow), QColor::fromHsv(hue(m_random), 200, 240),
                            direction(m_random), (scale(m_random) - 0.5) * 0.3});
    }
}

void ConfettiOverlay::step() {
    if (m_clock.elapsed() < playMs &&
        std::uniform_real_distribution<double>(0, 1)(m_random) < emissionFrequency)
        emitBurst();
    for (Particle& particle : m_particles) {
        particle.velocity *= (1 - drag);
        // Each frame the velocity loses the drag share and gains gravity × 5 downward.
        particle.velocity.ry() += gravity * 5;
        particle.position += particle.velocity;
        particle.angle += particle.spin;
    }
    // Particles that left the window are dropped; the burst ends once none is left after the play.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [this](const Particle& p) { return p.position.y() > height() + 40; }),
                      m_particles.end());
    // The overlay stops only after the play time ends, at the first frame that has no particles or
    // that is 2.5 seconds past the play.
    if (m_clock.elapsed() >= playMs && (m_particles.isEmpty() || m_clock.elapsed() >= playMs + 2500)) {
        m_frames.stop();
        m_particles.clear();
        hide();
    }
    update();
}

void ConfettiOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Particle& particle : m_particles) {
        p.save();
        p.translate(particle.position);
        p.rotate(particle.angle * 180 / M_PI);
        // Shifts back by half the width on both axes, so the star, drawn in a square box as wide
        // as the particle, turns about its centre.
        p.translate(-particle.size.width() / 2, -particle.size.width() / 2);
        p.fillPath(drawStar(particle.size), particle.colour);
        p.restore();
    }
}

bool ConfettiOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
