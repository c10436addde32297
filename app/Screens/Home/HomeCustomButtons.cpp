/*
 * Sets up the compact home's filter row with its sizes and sends each tapped label to HomeProvider
 * as the user's filter value. The labels come from the current locale: "fr" gives the French
 * three, any other locale the English three.
 */
#include "HomeCustomButtons.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "l10n/L10n.h"

namespace {
// Sizes are fractions of the window: height 4.5% of it capped at 43, width 28%, gaps 2.5% of the
// width and the font 1.8% of the height.
FilterButtonRow::Look homeButtonsLook() {
    FilterButtonRow::Look look;
    look.heightOfWindow = 0.045;
    look.maxHeight = 43;
    look.widthOfWindow = 0.28;
    look.gapOfWindowWidth = 0.025;
    look.fontOfWindowHeight = 0.018;
    return look;
}
} // namespace

HomeCustomButtons::HomeCustomButtons(QWidget* parent)
    : FilterButtonRow(
          homeButtonsLook(),
          [this](const QString& label) {
              // Without Providers the tap is not passed on.
              if (Providers* providers = Providers::of(this))
                  providers->get<HomeProvider>()->setSelectUserFilterValue(label);
          },
          parent) {
    setObjectName(QStringLiteral("HomeCustomButtons"));
}

QStringList HomeCustomButtons::currentLabels() const {
    if (L10n::getCurrentLocale() == QLatin1String("fr"))
        return {QStringLiteral("Livre"), QStringLiteral("Article"), QStringLiteral("Toute")};
    return {QStringLiteral("Book"), QStringLiteral("Article"), QStringLiteral("All")};
}
