#pragma once

#include <QObject>

class Providers;

class SummaryProvider : public QObject {
    Q_OBJECT
public:
    explicit SummaryProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
