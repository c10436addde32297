/*
 * A dialog button whose size and font size are fixed at construction; windowResized only reapplies
 * them, so window changes never rescale it.
 */
#include "DialogButton.h"

#include "AppFonts.h"

DialogButton::DialogButton(QColor fill, QColor border, QString text, std::function<void()> onTap, QSize size,
                           qreal fontSize, QWidget* parent)
    : CustomButton(fill, border, false, std::move(text), std::move(onTap), true, false, parent), m_size(size),
      m_fontSize(fontSize) {
    windowResized();
}

void DialogButton::windowResized() {
    setFixedSize(m_size);
    setLook(10, AppFonts::murecho(m_fontSize));
}
