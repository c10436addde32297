/*
 * Sizes a tap button from the window: its height is 0.061 of the window's height. Its width is the
 * given width when one is set, else the larger of 0.12 of the window's width and the text's
 * advance plus 32 px.
 */
#include "CustomReadingListButton.h"

#include "AppFonts.h"

#include <QFontMetrics>

CustomReadingListButton::CustomReadingListButton(QColor fill, QColor border, QString text,
                                                 std::function<void()> onTap, QWidget* parent)
    : TapButton(fill, border, false, std::move(text), std::move(onTap), parent) {
    windowResized();
}

void CustomReadingListButton::windowResized() {
    const QFont font = AppFonts::murecho(0.017 * H());
    const int textWidth = QFontMetrics(font).horizontalAdvance(text()) + 32;
    setFixedSize(m_givenWidth > 0 ? m_givenWidth : qMax(px(0.12 * W()), textWidth), px(0.061 * H()));
    setLook(10, font);
}

void CustomReadingListButton::setGivenWidth(int width) {
    m_givenWidth = width;
    // Applies the new width at once instead of waiting for the next window change.
    windowResized();
}
