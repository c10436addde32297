/*
 * Builds a frameless tool button around an icon and turns clicks into the given callback.
 */
#include "IconTap.h"

IconTap::IconTap(const QIcon& icon, int size, std::function<void()> onTap, QWidget* parent)
    : QToolButton(parent) {
    setIcon(icon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0px; }"));
    setIconSide(size);
    // An empty callback is allowed; the click then does nothing.
    connect(this, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

void IconTap::setIconSide(int size) {
    setIconSize(QSize(size, size));
    // The fixed size leaves 2 pixels around the icon on each side: an icon of 28 gives a 32 × 32
    // button.
    setFixedSize(size + 4, size + 4);
}
