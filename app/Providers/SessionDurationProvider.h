#pragma once

#include <QObject>

class Providers;

class SessionDurationProvider : public QObject {
    Q_OBJECT
public:
    explicit SessionDurationProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
