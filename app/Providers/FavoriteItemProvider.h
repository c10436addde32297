#pragma once

#include <QObject>

class Providers;

class FavoriteItemProvider : public QObject {
    Q_OBJECT
public:
    explicit FavoriteItemProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
