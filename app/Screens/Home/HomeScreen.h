#pragma once

#include "Components/ThemedPage.h"

class CustomReadingListDrawer;
class HomeScreenComponent;

// The compact Home tab's page: the compact home, with the compact reading-list drawer at its end
// side, which the top bar's menu icon opens.
class HomeScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget* parent = nullptr);

    HomeScreenComponent* component() const { return m_component; }
    CustomReadingListDrawer* drawer() const { return m_drawer; }

private:
    HomeScreenComponent* m_component;
    CustomReadingListDrawer* m_drawer;
};
