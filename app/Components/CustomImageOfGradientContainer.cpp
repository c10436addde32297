/*
 * A network image loaded from the address set in the build, sized to 0.155 W() by 0.075 H(). When
 * loading fails, it draws its fallback picture fitted inside the box rather than stretched over
 * it.
 */
#include "CustomImageOfGradientContainer.h"

#include "BuildConfig.h"

#include <QPainter>

CustomImageOfGradientContainer::CustomImageOfGradientContainer(QWidget* parent)
    : CustomNetworkImage(QString::fromUtf8(BuildConfig::gradientImageUrl), parent) {
    windowResized();
}

void CustomImageOfGradientContainer::windowResized() {
    setFixedSize(px(0.155 * W()), px(0.075 * H()));
}

void CustomImageOfGradientContainer::paintFailed(QPainter& p, const QPixmap& fallback) {
    // The logo 0.075 H high, its width following the picture.
    if (fallback.isNull())
        return;
    // The fallback is scaled to fit inside the box with its aspect kept, then centred. For
    // example, a 200 × 100 logo in a 60 × 60 box becomes 60 × 30 at y 15.
    const QSize s = fallback.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), fallback);
}
