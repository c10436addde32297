/*
 * Builds the kind filter row by filling one FilterButtonRow look from the caller's three fractions
 * plus a fixed font fraction, font flag, height cap and reset-on-resize setting, and supplies the
 * three labels from the current locale for the base row to show.
 */
#include "KindFilterRow.h"

#include "l10n/L10n.h"

namespace {
FilterButtonRow::Look kindLook(qreal buttonWidthOfWindow, qreal gap, qreal trailing) {
    FilterButtonRow::Look look;
    look.widthOfWindow = buttonWidthOfWindow;
    // The label size is this fraction of the window's height; a window 800 pixels high gives
    // labels of 12 pixels.
    look.fontOfWindowHeight = 0.015;
    look.murecho = true; // as the home row
    look.gapOfWindowWidth = gap;
    look.trailingOfWindowWidth = trailing;
    // With this set, the row goes back to its default choice whenever the window changes size.
    look.resetOnResize = true;
    look.maxHeight = 43;
    return look;
}
} // namespace

KindFilterRow::KindFilterRow(qreal buttonWidthOfWindow, qreal gapOfWindowWidth, qreal trailingOfWindowWidth,
                             std::function<void(const QString&)> onChosen, QWidget* parent)
    : FilterButtonRow(kindLook(buttonWidthOfWindow, gapOfWindowWidth, trailingOfWindowWidth),
                      std::move(onChosen), parent) {}

QStringList KindFilterRow::currentLabels() const {
    // Only a locale equal to "fr" gives the French labels; every other value, regional variants
    // included, gets the English ones.
    if (L10n::getCurrentLocale() == QLatin1String("fr"))
        return {QStringLiteral("Livre"), QStringLiteral("Article"), QStringLiteral("Toute")};
    return {QStringLiteral("Book"), QStringLiteral("Article"), QStringLiteral("All")};
}
