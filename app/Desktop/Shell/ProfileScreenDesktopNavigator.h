#pragma once

#include "Shared/Navigator.h"

// The Profile tab's nested navigator: the terms of use and the about page open inside the tab;
// every other name (its first route "/" included) opens the profile screen.
class ProfileScreenDesktopNavigator : public Navigator {
    Q_OBJECT
public:
    explicit ProfileScreenDesktopNavigator(QWidget* parent = nullptr);
    static RouteBuilder generate(const RouteSettings& settings);
};
