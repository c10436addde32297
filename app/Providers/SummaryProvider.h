#pragma once

#include "Services/SummaryService.h"

#include <QObject>

class Providers;

class SummaryProvider : public QObject {
    Q_OBJECT
public:
    explicit SummaryProvider(Providers* providers);

    // The one summary service the holder keeps for its lifetime.
    SummaryService summaryService;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
