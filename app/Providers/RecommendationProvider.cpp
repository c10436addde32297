#include "RecommendationProvider.h"

#include "Providers.h"

RecommendationProvider::RecommendationProvider(Providers* providers) : QObject(providers) {}
