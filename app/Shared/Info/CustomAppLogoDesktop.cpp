#include "CustomAppLogoDesktop.h"

#include "Utils/AppPaths.h"

#include <QPainter>

CustomAppLogoDesktop::CustomAppLogoDesktop(QWidget* parent)
    : SizedWidget(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/Logo.png"))) {
    windowResized();
}

void CustomAppLogoDesktop::windowResized() {
    const int height = px(0.055 * H());
    const int width =
        m_picture.isNull() ? height : px(qreal(height) * m_picture.width() / m_picture.height());
    setFixedSize(width, height);
}

void CustomAppLogoDesktop::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    // Scaled once per size with the averaging scaler: a painter sampling the picture at a fifth of
    // its size drops the thin strokes of the small second line.
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (m_scaled.size() != device) {
        m_scaled = m_picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_scaled);
}
