/*
 * Shows the logo scaled with its aspect ratio kept. The widget's height is a tenth of the
 * window's, and its width is capped at a set fraction of the window's width. It repaints when the
 * picture reports ready and resizes with the window.
 */
#include "AppLogo.h"

#include "ScaledPicture.h"
#include "Utils/AppPaths.h"

#include <QPainter>

AppLogo::AppLogo(QWidget* parent)
    : SizedWidget(parent),
      m_picture(new ScaledPicture(AppPaths::asset(QStringLiteral("assets/images/Logo.png")),
                                  Qt::KeepAspectRatio, this)) {
    // The picture can become ready after the first paint, so its ready signal schedules a repaint.
    connect(m_picture, &ScaledPicture::ready, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    windowResized();
}

void AppLogo::setWidthFraction(qreal fraction) {
    // The new fraction applies at once because the sizing is run again.
    m_widthFraction = fraction;
    windowResized();
}

QSize AppLogo::sizeHint() const {
    return QSize(px(m_widthFraction * W()), px(0.1 * H()));
}

void AppLogo::windowResized() {
    setMaximumWidth(px(m_widthFraction * W()));
    setFixedHeight(px(0.1 * H()));
    // updateGeometry lets layouts pick up the changed size hint.
    updateGeometry();
    update();
}

void AppLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    m_picture->paint(p, rect());
}
