/*
 * Sizes the shared button to widthShare of the window's width, after the base class has applied
 * its own sizes.
 */
#include "SizedButton.h"

SizedButton::SizedButton(QColor fill, QString text, std::function<void()> onTap, qreal widthShare,
                         QWidget* parent)
    : CustomButton(fill, fill, false, std::move(text), std::move(onTap), true, false, parent),
      m_widthShare(widthShare) {
    SizedButton::windowResized();
}

void SizedButton::windowResized() {
    CustomButton::windowResized();
    setFixedWidth(px(m_widthShare * W()));
}
