#include "RecommendationProvider.h"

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
#include <QTimer>

RecommendationProvider::RecommendationProvider(Providers* providers) : QObject(providers) {
    recommendationService.cache = ResponseCache::shared();
}

RecommendationProvider::~RecommendationProvider() {
    // Pending records go with the holder.
    for (auto& [pair, timer] : m_pending)
        delete timer;
}

QCoro::Task<> RecommendationProvider::fetchRecommendations() {
    isLoading = true;
    Q_EMIT notified();
    qCDebug(lcHome) << "recommendationModel start";
    QPointer<RecommendationProvider> self(this);
    const quint64 started = HolderRequest::session();
    std::vector<Model::RecommendationModel> list;
    try {
        const QString userId = co_await RequiredPreference::userId();
        const KeyPair keys = co_await SessionKeyPair::pair();
        list = co_await recommendationService.getRecommendations(keys, userId);
    } catch (const std::exception& error) {
        qCDebug(lcHome).noquote() << "recommendations failed:" << error.what();
    }
    // Signed out meanwhile: the list of the user who left is not kept.
    if (!self || !HolderRequest::isCurrent(started))
        co_return;
    recommendationList = std::move(list);
    qCDebug(lcHome) << "recommendationModel" << recommendationList->size();
    isLoading = false;
    Q_EMIT notified();
}

void RecommendationProvider::recordActivity(const QString& bookId, const QString& eventType,
                                            std::optional<QString> searchTerm) {
    const auto key = std::make_pair(bookId, eventType);
    auto found = m_pending.find(key);
    if (found != m_pending.end()) {
        delete found->second;
        m_pending.erase(found);
    }
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    m_pending[key] = timer;
    connect(timer, &QTimer::timeout, this, [this, key, searchTerm] {
        auto it = m_pending.find(key);
        if (it == m_pending.end())
            return;
        it->second->deleteLater();
        m_pending.erase(it);
        sendActivity(key.first, key.second, searchTerm);
    });
    timer->start(activityDebounceMs);
}

QCoro::Task<> RecommendationProvider::sendActivity(QString bookId, QString eventType,
                                                   std::optional<QString> searchTerm) {
    QPointer<RecommendationProvider> self(this);
    try {
        const QString userId = co_await RequiredPreference::userId();
        co_await recommendationService.recordActivity(userId, bookId, eventType, searchTerm);
        qCDebug(lcHome).noquote() << "activity recorded:" << eventType << bookId;
    } catch (const std::exception& error) {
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
    return item ? QString::fromStdString(item->sizeInMegabytes()) : QStringLiteral("0.1");
}

QString RecommendationProvider::getBookDescription(std::size_t i) const {
    return EntryFields::first(at(i), &Model::RecommendationModel::dctermsDescription, "No description");
}

void RecommendationProvider::forgetUser() {
    recommendationList.reset();
    isLoading = false;
    // Records still waiting would go out under the next user's id.
    for (auto& pending : m_pending)
        delete pending.second;
    m_pending.clear();
    Q_EMIT notified();
}
