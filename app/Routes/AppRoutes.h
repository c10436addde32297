#pragma once

#include "Shared/RouteSettings.h"

#include <QList>
#include <QPair>

// The named routes of the root navigator, in table order. Built anew each time it is read.
class AppRoutes {
public:
    static QList<QPair<QString, RouteBuilder>> routes();
};
