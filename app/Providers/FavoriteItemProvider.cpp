#include "FavoriteItemProvider.h"

#include "Providers.h"

FavoriteItemProvider::FavoriteItemProvider(Providers* providers) : QObject(providers) {}
