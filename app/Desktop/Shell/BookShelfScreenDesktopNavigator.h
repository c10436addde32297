#pragma once

#include "Shared/Navigator.h"

// The Bookshelf tab's nested navigator: every name opens the bookshelf screen.
class BookShelfScreenDesktopNavigator : public Navigator {
    Q_OBJECT
public:
    explicit BookShelfScreenDesktopNavigator(QWidget* parent = nullptr);
    static RouteBuilder generate(const RouteSettings& settings);
};
