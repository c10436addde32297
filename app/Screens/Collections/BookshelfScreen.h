#pragma once

#include "Components/ThemedPage.h"

class BookshelfComponents;
class CustomReadingListDrawer;

// The compact Bookshelf tab's page while connected: the compact bookshelf, with the compact
// reading-list drawer at its end side, which the top bar's menu icon opens.
class BookshelfScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit BookshelfScreen(QWidget* parent = nullptr);

    BookshelfComponents* component() const { return m_component; }
    CustomReadingListDrawer* drawer() const { return m_drawer; }

private:
    BookshelfComponents* m_component;
    CustomReadingListDrawer* m_drawer;
};
