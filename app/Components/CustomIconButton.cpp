/*
 * Sets an icon button's side from the window's width when fitWindow is called.
 */
#include "CustomIconButton.h"

CustomIconButton::CustomIconButton(Glyphs::Glyph icon, QColor colour, std::function<void()> onTap,
                                   bool smaller, QWidget* parent)
    : GlyphButton(icon, colour, std::move(onTap), parent), m_smaller(smaller) {}

void CustomIconButton::fitWindow(const QSize& window) {
    // A window 400 wide gives 19 with the flag (19.2 rounded) and 24 without it.
    setSide(qRound((m_smaller ? 0.048 : 0.06) * window.width()));
}
