#pragma once

#include <QObject>

class Providers;

class SearchItemProvider : public QObject {
    Q_OBJECT
public:
    explicit SearchItemProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
