#include "AnalyticsProvider.h"

#include "Providers.h"

AnalyticsProvider::AnalyticsProvider(Providers* providers) : QObject(providers) {}
