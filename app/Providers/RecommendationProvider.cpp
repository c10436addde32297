#include "RecommendationProvider.h"

#include "Providers.h"
#include "Services/ResponseCache.h"

RecommendationProvider::RecommendationProvider(Providers* providers) : QObject(providers) {
    recommendationService.cache = ResponseCache::shared();
}
