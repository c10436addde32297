#pragma once

#include <QObject>

class Providers;

class UserDataProvider : public QObject {
    Q_OBJECT
public:
    explicit UserDataProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
