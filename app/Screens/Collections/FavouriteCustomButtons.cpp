/*
 * Sets up the favourites filter row from three pieces. The row's sizes are fractions of the
 * window, a callback stores the picked label in HomeProvider, and English or French labels are
 * chosen from the locale.
 */
#include "FavouriteCustomButtons.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "l10n/L10n.h"

namespace {
// Height, width, gap and font are fractions of the window, with the height capped at 43.
FilterButtonRow::Look favouriteButtonsLook() {
    FilterButtonRow::Look look;
    look.heightOfWindow = 0.045;
    look.maxHeight = 43;
    look.widthOfWindow = 0.28;
    look.gapOfWindowWidth = 0.025;
    look.fontOfWindowHeight = 0.03;
    return look;
}
} // namespace

FavouriteCustomButtons::FavouriteCustomButtons(QWidget* parent)
    : FilterButtonRow(
          favouriteButtonsLook(),
          [this](const QString& label) {
              // If no Providers is found from this row, the chosen label is not stored.
              if (Providers* providers = Providers::of(this))
                  providers->get<HomeProvider>()->setSelectFavFilterValue(label);
          },
          parent) {
    setObjectName(QStringLiteral("FavouriteCustomButtons"));
}

QStringList FavouriteCustomButtons::currentLabels() const {
    // The locale is read from L10n on each call. Any locale other than "fr" gets the English
    // labels.
    if (L10n::getCurrentLocale() == QLatin1String("fr"))
        return {QStringLiteral("Livre"), QStringLiteral("Article"), QStringLiteral("Toute")};
    return {QStringLiteral("Book"), QStringLiteral("Article"), QStringLiteral("All")};
}

void FavouriteCustomButtons::showEvent(QShowEvent* event) {
    // Past the row's own first-frame choice: this row keeps whatever label is stored.
    SizedWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call)
}
