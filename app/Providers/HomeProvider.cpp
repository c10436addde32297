#include "HomeProvider.h"

#include "Providers.h"

HomeProvider::HomeProvider(Providers* providers) : QObject(providers) {}
