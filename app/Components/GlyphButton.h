#pragma once

#include "Glyphs.h"
#include "IconTap.h"

// An icon button that draws one of the glyphs in a colour it can change, at a side the screen
// sets from the window's size.
class GlyphButton : public IconTap {
    Q_OBJECT
public:
    GlyphButton(Glyphs::Glyph glyph, QColor colour, std::function<void()> onTap, QWidget* parent = nullptr);

    Glyphs::Glyph glyph() const { return m_glyph; }
    QColor colour() const { return m_colour; }
    void setGlyph(Glyphs::Glyph glyph);
    void setColour(const QColor& colour);
    void setSide(int side);
    int side() const { return m_side; }

private:
    void repaintIcon();

    Glyphs::Glyph m_glyph;
    QColor m_colour;
    int m_side = 24;
};
