/*
 * Sets an icon button's side from the window's height when fitWindow is called, unless a fixed
 * size was given at construction.
 */
#include "CustomDesktopPDFIconButton.h"

CustomDesktopPDFIconButton::CustomDesktopPDFIconButton(Glyphs::Glyph icon, QColor colour,
                                                       std::function<void()> onTap, std::optional<qreal> size,
                                                       QWidget* parent)
    : GlyphButton(icon, colour, std::move(onTap), parent), m_size(size) {}

void CustomDesktopPDFIconButton::fitWindow(const QSize& window) {
    // A given size wins. Otherwise a window 800 high gives 21.6, rounded to 22.
    setSide(qRound(m_size.value_or(0.027 * window.height())));
}
