#include "SearchItemProvider.h"

#include "Providers.h"

SearchItemProvider::SearchItemProvider(Providers* providers) : QObject(providers) {}
