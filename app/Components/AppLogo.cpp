#include "AppLogo.h"

#include "Utils/AppPaths.h"

#include <QPainter>

AppLogo::AppLogo(QWidget* parent)
    : SizedWidget(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/Logo.png"))) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    windowResized();
}

void AppLogo::setWidthFraction(qreal fraction) {
    m_widthFraction = fraction;
    windowResized();
}

QSize AppLogo::sizeHint() const {
    return QSize(px(m_widthFraction * W()), px(0.1 * H()));
}

void AppLogo::windowResized() {
    setMaximumWidth(px(m_widthFraction * W()));
    setFixedHeight(px(0.1 * H()));
    updateGeometry();
    update();
}

void AppLogo::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
                 m_picture);
}
