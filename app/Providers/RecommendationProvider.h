#pragma once

#include <QObject>

class Providers;

class RecommendationProvider : public QObject {
    Q_OBJECT
public:
    explicit RecommendationProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
