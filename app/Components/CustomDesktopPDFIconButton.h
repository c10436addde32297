#pragma once

#include "GlyphButton.h"

#include <optional>

// An icon button of the desktop reader's bar (and of the summary page): the icon in its colour,
// 2.7 % of the window's height unless a size is given; no focus, hover or press colours.
class CustomDesktopPDFIconButton : public GlyphButton {
    Q_OBJECT
public:
    // Colours with a meaning: the accent for a button that can act, a pale blue for one that has
    // nothing to do at the moment (it still takes the tap).
    static constexpr QRgb active = 0xFF1D8BCE;
    static constexpr QRgb idle = 0xFFBBDAE9;

    CustomDesktopPDFIconButton(Glyphs::Glyph icon, QColor colour, std::function<void()> onTap,
                               std::optional<qreal> size = std::nullopt, QWidget* parent = nullptr);

    void fitWindow(const QSize& window);

private:
    std::optional<qreal> m_size;
};
