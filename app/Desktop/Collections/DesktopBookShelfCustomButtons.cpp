/*
 * A filter row whose tapped label becomes the home provider's bookshelf choice. The numbers 0.015
 * and 0 go to KindFilterRow as they stand.
 */
#include "DesktopBookShelfCustomButtons.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"

DesktopBookShelfCustomButtons::DesktopBookShelfCustomButtons(qreal buttonWidthOfWindow, QWidget* parent)
    : KindFilterRow(
          buttonWidthOfWindow, 0.015, 0,
          [this](const QString& label) {
              // When no providers are found for the row, a tap changes nothing.
              if (Providers* providers = Providers::of(this))
                  providers->get<HomeProvider>()->setSelectBookshelfValue(label);
          },
          parent) {}
