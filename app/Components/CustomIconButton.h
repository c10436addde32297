#pragma once

#include "GlyphButton.h"

// An icon button of the compact layout: 4.8 % of the window's width with the size flag, 6 %
// without it.
class CustomIconButton : public GlyphButton {
    Q_OBJECT
public:
    CustomIconButton(Glyphs::Glyph icon, QColor colour, std::function<void()> onTap, bool smaller,
                     QWidget* parent = nullptr);

    void fitWindow(const QSize& window);
    bool isSmaller() const { return m_smaller; }

private:
    bool m_smaller;
};
