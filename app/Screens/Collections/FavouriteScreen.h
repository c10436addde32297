#pragma once

#include "Components/ThemedPage.h"

class CustomReadingListDrawer;
class FavouriteComponents;

// The compact Favorites tab's page: the compact favourites, with the compact reading-list drawer
// at its end side, which the top bar's menu icon opens.
class FavouriteScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit FavouriteScreen(QWidget* parent = nullptr);

    FavouriteComponents* component() const { return m_component; }
    CustomReadingListDrawer* drawer() const { return m_drawer; }

private:
    FavouriteComponents* m_component;
    CustomReadingListDrawer* m_drawer;
};
