/*
 * A filter row whose tapped label becomes the home provider's favourites choice. The numbers 0.017
 * and 0.26 go to KindFilterRow as they stand.
 */
#include "DesktopFavouriteCustomButtons.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"

DesktopFavouriteCustomButtons::DesktopFavouriteCustomButtons(qreal buttonWidthOfWindow, QWidget* parent)
    : KindFilterRow(
          buttonWidthOfWindow, 0.017, 0.26,
          [this](const QString& label) {
              // When no providers are found for the row, a tap changes nothing.
              if (Providers* providers = Providers::of(this))
                  providers->get<HomeProvider>()->setSelectFavFilterValue(label);
          },
          parent) {}
