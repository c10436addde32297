/*
 * Turns a glyph, colour and side into the icon of an IconTap and redraws that icon whenever one of
 * them changes.
 */
#include "GlyphButton.h"

GlyphButton::GlyphButton(Glyphs::Glyph glyph, QColor colour, std::function<void()> onTap, QWidget* parent)
    : IconTap(QIcon(), 24, std::move(onTap), parent), m_glyph(glyph), m_colour(colour) {
    repaintIcon();
}

void GlyphButton::setGlyph(Glyphs::Glyph glyph) {
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    repaintIcon();
}

void GlyphButton::setColour(const QColor& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    repaintIcon();
}

void GlyphButton::setSide(int side) {
    // A side below 8 becomes 8. The button's fixed size follows the side through setIconSide().
    m_side = qMax(8, side);
    setIconSide(m_side);
    repaintIcon();
}

void GlyphButton::repaintIcon() {
    // Uses the ratio of the widget's screen when the call is made.
    setIcon(QIcon(Glyphs::pixmap(m_glyph, m_colour, m_side, devicePixelRatioF())));
}
