#pragma once

#include <QObject>

class Providers;

class TopPicksProvider : public QObject {
    Q_OBJECT
public:
    explicit TopPicksProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
