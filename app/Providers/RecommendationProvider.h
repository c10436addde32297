#pragma once

#include "Services/RecommendationService.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class Providers;

class RecommendationProvider : public QObject {
    Q_OBJECT
public:
    explicit RecommendationProvider(Providers* providers);

    // The one recommendation service the holder keeps, handed the shared response cache.
    RecommendationService recommendationService;
    // The recommendations; nothing until they have been loaded once in this run.
    std::optional<std::vector<Model::RecommendationModel>> recommendationList;
    bool isLoading = false;

    // Loads the recommendations (notifying before and after); never fails: an error leaves an
    // empty list.
    QCoro::Task<> fetchRecommendations();

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
