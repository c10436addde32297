#include "RecommendationProvider.h"

#include "Providers.h"
#include "Services/ResponseCache.h"
#include "Utils/Logging.h"

#include <QPointer>

RecommendationProvider::RecommendationProvider(Providers* providers) : QObject(providers) {
    recommendationService.cache = ResponseCache::shared();
}

QCoro::Task<> RecommendationProvider::fetchRecommendations() {
    isLoading = true;
    Q_EMIT notified();
    QPointer<RecommendationProvider> self(this);
    std::vector<Model::RecommendationModel> list;
    try {
        list = co_await recommendationService.getRecommendations();
    } catch (const std::exception& error) {
        qCDebug(lcHome).noquote() << "recommendations failed:" << error.what();
    }
    if (!self)
        co_return;
    recommendationList = std::move(list);
    isLoading = false;
    Q_EMIT notified();
}

void RecommendationProvider::forgetUser() {
    recommendationList.reset();
    isLoading = false;
    Q_EMIT notified();
}
