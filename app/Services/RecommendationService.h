#pragma once

#include "Model/RecommendationModel.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class ResponseCache;

// The user's recommendations (cached ten minutes) with the catalogue's articles as fallback, and
// the activity records that feed them.
class RecommendationService {
public:
    ResponseCache* cache = nullptr;

    // The recommendations of the user ("userID"). Never fails: every failure ends in the fallback,
    // whose failures end in an empty list.
    QCoro::Task<std::vector<Model::RecommendationModel>> getRecommendations(KeyPair keys, QString userId);
    QCoro::Task<std::vector<Model::RecommendationModel>> getFallbackRecommendations(KeyPair keys);
    // Posts what the user did with a book; throws "Failed to record activity" unless answered 200.
    QCoro::Task<nlohmann::ordered_json> recordActivity(QString userId, QString bookId, QString eventType,
                                                       std::optional<QString> searchTerm = std::nullopt);

private:
    // The requests run on the cache alone: the service's holder may be gone when an answer
    // arrives (the window closed while it was on its way).
    static QCoro::Task<std::vector<Model::RecommendationModel>> recommendations(ResponseCache* cache,
                                                                                KeyPair keys, QString userId);
    static QCoro::Task<std::vector<Model::RecommendationModel>> fallback(ResponseCache* cache, KeyPair keys);
};
