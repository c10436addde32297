#pragma once

#include <QObject>

class Providers;

class AnalyticsProvider : public QObject {
    Q_OBJECT
public:
    explicit AnalyticsProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
