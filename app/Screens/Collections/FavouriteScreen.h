#pragma once

#include "Components/ThemedPage.h"

// The compact Favorites tab's page.
class FavouriteScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit FavouriteScreen(QWidget* parent = nullptr);
};
