#pragma once

#include <QObject>

class Providers;

class RatingsProvider : public QObject {
    Q_OBJECT
public:
    explicit RatingsProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
