#include "TopPicksProvider.h"

#include "Providers.h"

TopPicksProvider::TopPicksProvider(Providers* providers) : QObject(providers) {}
