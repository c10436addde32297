/*
 * Holds the signed-in user's recommendations and sends activity records after a debounce.
 * fetchRecommendations reads the stored user id and key pair and asks recommendationService for
 * the list. It keeps the answer only if the session it started under is still current.
 * recordActivity keeps a single pending Activity and restarts the timer; when the timer fires, the
 * constructor's handler takes that record out and passes it to sendActivity. The index getters
 * read recommendationList and fall back to a default for an absent list, index or field.
 * forgetUser drops the list, the loading flag and any pending record together.
 */
#include "RecommendationProvider.h"

#include "DebounceTimer.h"
#include "EntryFields.h"
#include "HolderRequest.h"
#include "Model/FileSize.h"
#include "Providers.h"
#include "RequiredPreference.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Utils/Logging.h"
#include "Utils/SessionKeyPair.h"

#include <QPointer>

#include <utility>

RecommendationProvider::RecommendationProvider(Providers* providers)
    : QObject(providers), m_activityTimer(new DebounceTimer(activityDebounceMs, this)) {
    // The service is handed the shared response cache here, before any request can run through it.
    recommendationService.cache = ResponseCache::shared();
    connect(m_activityTimer, &DebounceTimer::fired, this, [this] {
        if (!m_pending)
            return;
        // std::exchange empties m_pending before sending, so a later fire cannot resend this
        // record, and a recordActivity made during the send starts a new wait of its own.
        const Activity activity = *std::exchange(m_pending, std::nullopt);
        sendActivity(activity.bookId, activity.eventType, activity.searchTerm);
    });
}

// A pending record goes with the holder (its timer is a child).
RecommendationProvider::~RecommendationProvider() = default;

QCoro::Task<> RecommendationProvider::fetchRecommendations() {
    isLoading = true;
    Q_EMIT notified();
    qCDebug(lcHome) << "recommendationModel start";
    // Each resume checks this pointer before touching members, because the holder may be destroyed
    // while a request is awaited.
    QPointer<RecommendationProvider> self(this);
    // The session token taken before the awaits; HolderRequest::isCurrent compares it afterwards
    // to detect a sign-out in between.
    const quint64 started = HolderRequest::session();
    // Numbers this load. If loads 1 and 2 overlap a sign-out, load 1 ends with fetch 1 ≠ m_fetches
    // 2 and leaves the flag to load 2.
    const quint64 fetch = ++m_fetches;
    std::vector<Model::RecommendationModel> list;
    try {
        const QString userId = co_await RequiredPreference::userId();
        const KeyPair keys = co_await SessionKeyPair::pair();
        if (!self)
            co_return;
        // A throw at any step lands in the catch with list still empty, so a missing id, a missing
        // key or a failed request stores an empty list, just as an empty answer would.
        list = co_await recommendationService.getRecommendations(keys, userId);
    } catch (const std::exception& error) {
        qCDebug(lcHome).noquote() << "recommendations failed:" << error.what();
    }
    if (!self)
        co_return;
    // Signed out meanwhile: the list of the user who left is not kept, and it no longer loads
    // unless a later load does.
    if (!HolderRequest::isCurrent(started)) {
        if (fetch == m_fetches && isLoading) {
            isLoading = false;
            Q_EMIT notified();
        }
        co_return;
    }
    recommendationList = std::move(list);
    qCDebug(lcHome) << "recommendationModel" << recommendationList->size();
    isLoading = false;
    Q_EMIT notified();
}

void RecommendationProvider::recordActivity(const QString& bookId, const QString& eventType,
                                            std::optional<QString> searchTerm) {
    // Overwrites any record still waiting, whatever its item or event, so only the latest call
    // within the wait is sent.
    m_pending = Activity{bookId, eventType, std::move(searchTerm)};
    // Restarting the wait on each call means records made less than activityDebounceMs apart reach
    // the backend only as the last one.
    m_activityTimer->restart();
}

QCoro::Task<> RecommendationProvider::sendActivity(QString bookId, QString eventType,
                                                   std::optional<QString> searchTerm) {
    QPointer<RecommendationProvider> self(this);
    try {
        const QString userId = co_await RequiredPreference::userId();
        if (!self)
            co_return;
        co_await recommendationService.recordActivity(userId, bookId, eventType, searchTerm);
        qCDebug(lcHome).noquote() << "activity recorded:" << eventType << bookId;
    } catch (const std::exception& error) {
        // A refused record is only logged and notified. It is not retried and not put back as
        // pending.
        qCDebug(lcHome).noquote() << "activity not recorded:" << BackendFrame::describe(error);
        if (self)
            Q_EMIT notified();
    }
}

const Model::RecommendationModel* RecommendationProvider::at(std::size_t i) const {
    if (!recommendationList || i >= recommendationList->size())
        return nullptr;
    return &(*recommendationList)[i];
}

QString RecommendationProvider::getBookTitle(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::dctermsTitle, "No title");
}

QString RecommendationProvider::getAuthorName(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::dctermsCreator, "Unknown");
}

QString RecommendationProvider::getBooksThumbNail(std::size_t i) const {
    const auto* item = at(i);
    // An item without a cover address gets the same placeholder as an index outside the list.
    const std::optional<std::string> cover = item ? item->coverAddress() : std::nullopt;
    return cover ? QString::fromStdString(*cover) : QStringLiteral("assets/images/article.png");
}

QString RecommendationProvider::publicationType(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::tamselPublicationType, "article");
}

QString RecommendationProvider::getBookSubject(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::dctermsSubject, "unknown");
}

QString RecommendationProvider::getBookId(std::size_t i) const {
    const auto* item = at(i);
    // An absent item or one without oId both give an empty string, never "0".
    return item && item->oId ? QString::number(*item->oId) : QString();
}

std::optional<QString> RecommendationProvider::getLink(std::size_t i) const {
    const auto* item = at(i);
    const std::optional<std::string> link = item ? item->documentAddress() : std::nullopt;
    return link ? std::optional<QString>(QString::fromStdString(*link)) : std::nullopt;
}

QString RecommendationProvider::getTotalPages(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::biboNumPages, "0");
}

QString RecommendationProvider::getBookSize(std::size_t i) const {
    const auto* item = at(i);
    // An index outside the list gives "0.1", the same text sizeAt in the search holder uses.
    return item ? QString::fromStdString(item->sizeInMegabytes()) : QStringLiteral("0.1");
}

QString RecommendationProvider::getBookDescription(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::dctermsDescription, "No description");
}

void RecommendationProvider::forgetUser() {
    recommendationList.reset();
    isLoading = false;
    // A record still waiting would go out under the next user's id.
    m_activityTimer->cancel();
    m_pending.reset();
    Q_EMIT notified();
}
