#pragma once

#include "Shared/Navigator.h"

// The Home tab's nested navigator: "bookPageScreenDesktop" opens the book page, every other name
// (its first route "/" included) the home screen.
class HomeScreenDesktopNavigator : public Navigator {
    Q_OBJECT
public:
    explicit HomeScreenDesktopNavigator(QWidget* parent = nullptr);
    static RouteBuilder generate(const RouteSettings& settings);
};
