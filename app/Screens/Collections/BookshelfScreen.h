#pragma once

#include "Components/ThemedPage.h"

// The compact Bookshelf tab's page while connected.
class BookshelfScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit BookshelfScreen(QWidget* parent = nullptr);
};
