#pragma once

#include "Services/SummaryService.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>

class Providers;
class SummaryRequest;

class SummaryProvider : public QObject {
    Q_OBJECT
public:
    explicit SummaryProvider(Providers* providers);

    // The one summary service the holder keeps for its lifetime.
    SummaryService summaryService;
    // The summary text of the last request; nothing before the first and after a failed one.
    std::optional<QString> summary;

    // Asks the backend for the AI summary of an item. True when a non-empty summary came (it is
    // then in summary), false when the answer held none; raises "Error: …" when the request or
    // its answer failed. Notifies at the start and after summary changes. While a request for an
    // item runs, a second call for the same item waits for that request instead of sending
    // another, and gets its outcome.
    QCoro::Task<bool> fetchSummary(QString itemId);
    // Whether a request for the item is under way.
    bool isFetching(const QString& itemId) const { return m_running.count(itemId) > 0; }
    // Sign-out: the summary goes, and one that is still on its way is not kept.
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    QCoro::Task<> run(QString itemId, std::shared_ptr<SummaryRequest> running);

    std::map<QString, std::shared_ptr<SummaryRequest>> m_running;
    quint64 m_signOuts = 0;
};
