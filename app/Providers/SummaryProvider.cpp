/*
 * Fetches AI summaries with at most one request per item: the first fetchSummary for an item
 * stores a shared SummaryRequest in m_running and starts run, and later calls for that item wait
 * on the same object. run writes the summary, sets found or error, removes the entry and then
 * emits finished. m_signOuts counts sign-outs so that an answer arriving after forgetUser becomes
 * an error rather than a stored summary.
 */
#include "SummaryProvider.h"

#include "Providers.h"
#include "Utils/Logging.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

// One request under way and the outcome its waiters read once it has ended.
class SummaryRequest : public QObject {
    Q_OBJECT
public:
    // ended covers a run that completed before its waiter reached the await, so the waiter does
    // not wait for a signal already sent.
    bool ended = false;
    bool found = false;
    QString error; // empty unless it failed

Q_SIGNALS:
    void finished();
};

SummaryProvider::SummaryProvider(Providers* providers) : QObject(providers) {}

QCoro::Task<bool> SummaryProvider::fetchSummary(QString itemId) {
    std::shared_ptr<SummaryRequest> running;
    if (auto found = m_running.find(itemId); found != m_running.end()) {
        qCDebug(lcBook).noquote() << "summary request already under way for" << itemId;
        running = found->second;
    } else {
        running = std::make_shared<SummaryRequest>();
        m_running[itemId] = running;
        // Not awaited: run goes on by itself, and the shared pointer in the map and in each waiter
        // keeps the request alive.
        run(itemId, running);
    }
    if (!running->ended)
        co_await qCoro(running.get(), &SummaryRequest::finished);
    // Every waiter on the same request gets the same error.
    if (!running->error.isEmpty())
        throw std::runtime_error(running->error.toStdString());
    co_return running->found;
}

void SummaryProvider::forgetUser() {
    ++m_signOuts;
    summary.reset();
    Q_EMIT notified();
}

QCoro::Task<> SummaryProvider::run(QString itemId, std::shared_ptr<SummaryRequest> running) {
    QPointer<SummaryProvider> self(this);
    const quint64 signOuts = m_signOuts;
    Q_EMIT notified();
    try {
        const nlohmann::ordered_json answer = co_await summaryService.fetchBookSummary(itemId);
        if (!self)
            co_return;
        if (m_signOuts != signOuts)
            throw std::runtime_error("signed out meanwhile");
        const auto status = answer.find("status");
        const auto data = answer.find("data");
        // Only a true status with non-null data is read. {"status":true,"data":{"summary":""}}
        // stores an empty text and answers false; a data that is not an object, or a summary that
        // is neither null nor a text, throws.
        if (status != answer.end() && *status == true && data != answer.end() && !data->is_null()) {
            const auto text = data->is_object() ? data->find("summary") : data->end();
            if (!data->is_object() || (text != data->end() && !text->is_null() && !text->is_string()))
                throw std::runtime_error("the summary is not a text");
            summary = text != data->end() && text->is_string()
                          ? std::optional<QString>(QString::fromStdString(text->get<std::string>()))
                          : std::nullopt;
            running->found = summary && !summary->isEmpty();
        } else {
            summary.reset();
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        summary.reset();
        running->error = QStringLiteral("Error: ") + QString::fromUtf8(error.what());
    }
    // The entry goes before finished is emitted, so a call made from a waiter starts a fresh
    // request instead of joining this ended one.
    m_running.erase(itemId);
    running->ended = true;
    Q_EMIT notified();
    Q_EMIT running->finished();
}

#include "SummaryProvider.moc"
