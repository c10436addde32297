#include "ReadingListProvider.h"

#include "Providers.h"

ReadingListProvider::ReadingListProvider(Providers* providers) : QObject(providers) {}
