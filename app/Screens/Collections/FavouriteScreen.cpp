#include "FavouriteScreen.h"

FavouriteScreen::FavouriteScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("FavouriteScreen"));
}
