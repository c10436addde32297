#include "RatingsProvider.h"

#include "Providers.h"

RatingsProvider::RatingsProvider(Providers* providers) : QObject(providers) {}
