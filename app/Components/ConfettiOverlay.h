#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include <random>

// A burst of star-shaped confetti over a window: particles thrown in every direction from the
// centre, falling under gravity and slowed by drag, for a set play time. Mouse events pass through.
class ConfettiOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int playMs = 2000;
    static constexpr int particlesPerEmission = 30;
    static constexpr double emissionFrequency = 0.1; // chance of an emission per frame
    static constexpr double gravity = 0.2;
    static constexpr double drag = 0.05;

    explicit ConfettiOverlay(QWidget* window);

    // The outline of one particle: a five-pointed star in a w × w square, its first point to the
    // right of the centre; only the width of the size counts.
    static QPainterPath drawStar(QSizeF size);

    void play();
    bool isPlaying() const { return m_frames.isActive(); }
    int particleCount() const { return int(m_particles.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Particle {
        QPointF position;
        QPointF velocity;
        QSizeF size;
        QColor colour;
        qreal angle;
        qreal spin;
    };
    void emitBurst();
    void step();

    QTimer m_frames;
    QElapsedTimer m_clock;
    QList<Particle> m_particles;
    std::mt19937 m_random{std::random_device{}()};
};
