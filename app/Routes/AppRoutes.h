#pragma once

#include "Shared/Collections/CollectionPages.h"
#include "Shared/RouteSettings.h"

#include <QList>
#include <QPair>

// The named routes of the root navigator, in table order. Built anew each time it is read.
class AppRoutes {
public:
    static QList<QPair<QString, RouteBuilder>> routes();
    // The pages that the collection screens of both layouts open, each from its own layout.
    static CollectionPages::Makers collectionPages();
};
