/*
 * Draws the logo picture stretched over the widget, whose fixed size follows the window height and
 * the picture's aspect ratio.
 */
#include "CustomAppLogoDesktop.h"

#include "Utils/AppPaths.h"

#include <QPainter>

CustomAppLogoDesktop::CustomAppLogoDesktop(QWidget* parent)
    : SizedWidget(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/Logo.png"))) {
    windowResized();
}

// The height is 5.5 % of H() and the width keeps the picture's ratio, so a 400×100 picture at
// height 55 gives width 220; a picture that failed to load gives a square instead of dividing by
// zero.
void CustomAppLogoDesktop::windowResized() {
    const int height = px(0.055 * H());
    const int width =
        m_picture.isNull() ? height : px(qreal(height) * m_picture.width() / m_picture.height());
    setFixedSize(width, height);
}

void CustomAppLogoDesktop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
}
