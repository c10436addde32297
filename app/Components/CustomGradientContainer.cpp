/*
 * Paints a rounded panel filled with a vertical gradient, in orange or the accent blue, and lays
 * its optional child over it with no margins. The expanding size policy with stretch 18 in both
 * directions decides its share of the free space.
 */
#include "CustomGradientContainer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

CustomGradientContainer::CustomGradientContainer(bool orange, QWidget* child, QWidget* parent)
    : QWidget(parent), m_orange(orange), m_child(child) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(18);
    policy.setVerticalStretch(18);
    setSizePolicy(policy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child leaves the panel empty but still painted.
    if (child)
        layout->addWidget(child);
}

void CustomGradientContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    // The top colour is at low alpha and the bottom fully transparent, so the panel fades out
    // downwards.
    gradient.setColorAt(0, m_orange ? QColor::fromRgba(0x2BEA6517) : QColor::fromRgba(0x2B1D8BCE));
    gradient.setColorAt(1, m_orange ? QColor::fromRgba(0x00EA6517) : QColor::fromRgba(0x00FFFFFF));
    QPainterPath path;
    // Filled through a rounded path, so the corners outside the radius stay unpainted.
    path.addRoundedRect(QRectF(rect()), 25, 25);
    p.fillPath(path, gradient);
}
