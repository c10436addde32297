#pragma once

#include <QObject>

class Providers;

class HomeProvider : public QObject {
    Q_OBJECT
public:
    explicit HomeProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
