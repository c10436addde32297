#pragma once

#include <QObject>

class Providers;

class LoginProvider : public QObject {
    Q_OBJECT
public:
    explicit LoginProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
