#pragma once

#include "Shared/Navigator.h"

// The Favorites tab's nested navigator: every name opens the favourites screen.
class FavouriteScreenDesktopNavigator : public Navigator {
    Q_OBJECT
public:
    explicit FavouriteScreenDesktopNavigator(QWidget* parent = nullptr);
    static RouteBuilder generate(const RouteSettings& settings);
};
