#pragma once

#include <QObject>

class Providers;

class ConnectivityProvider : public QObject {
    Q_OBJECT
public:
    explicit ConnectivityProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
