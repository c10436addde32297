#pragma once

#include "Services/RecommendationService.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class DebounceTimer;
class Providers;

class RecommendationProvider : public QObject {
    Q_OBJECT
public:
    explicit RecommendationProvider(Providers* providers);
    ~RecommendationProvider() override;

    // Of the activity records made less than this apart, only the last is sent.
    static constexpr int activityDebounceMs = 500;

    // The one recommendation service the holder keeps, handed the shared response cache.
    RecommendationService recommendationService;
    // The recommendations; nothing until they have been loaded once in this run.
    std::optional<std::vector<Model::RecommendationModel>> recommendationList;
    bool isLoading = false;

    // Loads the recommendations (notifying before and after); never fails: an error leaves an
    // empty list.
    QCoro::Task<> fetchRecommendations();

    // Records what the user did with an item ("search", "download", "favourite"), 500 ms later.
    // Returns at once. Any call within the wait replaces the pending record, whatever its item and
    // event: a "search" followed at once by a "favourite" sends only the "favourite". A record
    // the backend refuses only notifies.
    void recordActivity(const QString& bookId, const QString& eventType,
                        std::optional<QString> searchTerm = std::nullopt);
    // The number of records waiting for their 500 ms: 0 or 1 (tests).
    int pendingActivityCount() const { return m_pending ? 1 : 0; }

    // Getters by index into recommendationList; an absent list or an index outside it gives the
    // default.
    std::size_t count() const { return recommendationList ? recommendationList->size() : 0; }
    QString getBookTitle(std::size_t i) const;      // "No title"
    QString getAuthorName(std::size_t i) const;     // "Unknown"
    QString getBooksThumbNail(std::size_t i) const; // "assets/images/article.png"
    QString publicationType(std::size_t i) const;   // "article"
    QString getBookSubject(std::size_t i) const;    // "unknown"
    QString getBookId(std::size_t i) const;         // empty
    std::optional<QString> getLink(std::size_t i) const;
    QString getTotalPages(std::size_t i) const;      // "0"
    QString getBookSize(std::size_t i) const;        // "0.1"
    QString getBookDescription(std::size_t i) const; // "No description"
    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    const Model::RecommendationModel* at(std::size_t i) const;
    QCoro::Task<> sendActivity(QString bookId, QString eventType, std::optional<QString> searchTerm);

    struct Activity {
        QString bookId;
        QString eventType;
        std::optional<QString> searchTerm;
    };
    std::optional<Activity> m_pending;
    DebounceTimer* m_activityTimer; // the one wait of the pending record
    // Counts the loads asked for: only the latest one clears the loading flag.
    quint64 m_fetches = 0;
};
