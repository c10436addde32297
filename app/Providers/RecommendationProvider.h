#pragma once

#include "Services/RecommendationService.h"

#include <QObject>

class Providers;

class RecommendationProvider : public QObject {
    Q_OBJECT
public:
    explicit RecommendationProvider(Providers* providers);

    // The one recommendation service the holder keeps, handed the shared response cache.
    RecommendationService recommendationService;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
