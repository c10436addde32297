#pragma once

#include "Utils/ThemeData.h"

class QPalette;
class QWidget;

// The light and the dark theme, and how they are put on the widgets.
class Styles {
public:
    // The light theme when dark is false, the dark theme when it is true.
    static ThemeData themeData(bool dark);
    static QPalette palette(const ThemeData& theme);
    static QString styleSheet(const ThemeData& theme);
    // Puts the theme on the whole application.
    static void apply(const ThemeData& theme);
    // A check box drawn in the accent colour, so that it shows on both themes' backgrounds; its
    // box is `side` pixels square inside the border.
    static QString accentCheckBox(int side = 14);
    // A radio button drawn in the accent colour, for the same reason.
    static QString accentRadioButton();
    // A vertical scroll bar of the screens: a thin orange thumb, no arrows, no track. Qt styles a
    // thumb only when the bar itself is styled too, so this is the whole bar's style.
    static QString orangeScrollBar();

    // Brand colours used by the screens beside the theme.
    static constexpr QRgb accent = 0xFF1D8BCE;
    static constexpr QRgb accentLight = 0xFFC9E6F8;
    static constexpr QRgb orange = 0xFFEA6517;
    static constexpr QRgb darkRail = 0xFF312D2B;
};
