#include "SummaryProvider.h"

#include "Providers.h"

SummaryProvider::SummaryProvider(Providers* providers) : QObject(providers) {}
