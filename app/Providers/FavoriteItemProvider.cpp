/*
 * Keeps the signed-in user's favourites: the fetched records, their ids split into book and
 * article lists, a multiset of pending optimistic additions and the search results. Additions and
 * removals change the lists at once, send the request and undo the change when the backend
 * refuses. Most paths then restart the debounce timer, whose firing reloads the whole list through
 * setFavoriteItemList, which also drops every pending mark. Each coroutine holds a QPointer and
 * stops after an await once the provider is gone. setLoader counts the running operations,
 * notified tells screens to rebuild, and forgetUser empties everything on sign-out.
 */
#include "FavoriteItemProvider.h"

#include "DebounceTimer.h"
#include "EntryFields.h"
#include "HolderRequest.h"
#include "Providers.h"
#include "RecommendationProvider.h"
#include "Services/DeleteFavoriteItemService.h"
#include "Services/GetFavoriteListService.h"
#include "Services/ResponseCache.h"
#include "Services/SingleItemFavoriteService.h"
#include "UserDataProvider.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <exception>

using Record = Model::GetFavoriteItemModel;

namespace {
// The first target source stands for the whole record. The result is null when the list is absent
// or empty, and every caller handles that null.
const Model::TargetSources* targetOf(const Record& record) {
    if (!record.targetSources || record.targetSources->empty())
        return nullptr;
    return &record.targetSources->front();
}

// Yields an empty text when there is no target or no type, and lower-cases the rest so "Book" and
// "book" compare equal.
QString lowerType(const Record& record) {
    return EntryFields::publicationType(targetOf(record)).value_or(QString()).toLower();
}

// The stored favourite ids ("favorite_item_ids") lose a deleted one; a list never written stays
// absent.
QCoro::Task<> forgetStoredId(QString annotationId) {
    CustomSharedPreference preference;
    // Only a list that was read is rewritten. removeOne drops just the first matching id.
    if (std::optional<QStringList> ids =
            co_await preference.getStringList(CustomSharedPreference::favoriteIdsKey)) {
        ids->removeOne(annotationId);
        co_await preference.setStringList(CustomSharedPreference::favoriteIdsKey, *ids);
    }
}

std::optional<std::int64_t> decimal(const QString& text) {
    bool ok = false;
    // Surrounding blanks are ignored: " 42 " gives 42, while "4x" or "" gives nothing, so callers
    // treat a non-numeric id as unknown.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

QString recordId(const Record& record) {
    // A record without an id reads as "0".
    return QString::number(record.oId.value_or(0));
}

QString targetId(const Record& record, const QString& fallback) {
    return EntryFields::id(targetOf(record), fallback);
}

void favouritesLine(const QString& text) {
    qCDebug(lcCollections).noquote() << text;
}
} // namespace

FavoriteItemProvider::FavoriteItemProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()), m_providers(providers) {
    // 30 is the debounce delay, and the timer is parented to this provider.
    setSyncTimer(new DebounceTimer(30, this));
}

void FavoriteItemProvider::setSyncTimer(DebounceTimer* timer) {
    // The old timer is stopped and loses its connection to this provider, so it can no longer
    // start a reload here.
    if (_syncTimer) {
        _syncTimer->cancel();
        _syncTimer->disconnect(this);
    }
    _syncTimer = timer;
    connect(_syncTimer, &DebounceTimer::fired, this, [this] {
        // The reload repairs whatever the optimistic steps left; its failures are only logged.
        [](QPointer<FavoriteItemProvider> self) -> QCoro::Task<> {
            try {
                if (self)
                    co_await self->getFavoriteItemList(true);
            } catch (const std::exception& error) {
                favouritesLine(QStringLiteral("favourites reload failed: ") +
                               QString::fromUtf8(error.what()));
            }
        }(this);
    });
}

void FavoriteItemProvider::setLoader(bool running) {
    // Clamped at 0 so an extra stop cannot push the count below zero. For example, two starts and
    // one stop leave 1, and loader() stays true.
    m_running = std::max(0, m_running + (running ? 1 : -1));
    Q_EMIT notified();
}

void FavoriteItemProvider::_syncFavoriteList() {
    _syncTimer->restart();
}

void FavoriteItemProvider::setFavoriteItemList(std::vector<Record> list) {
    _favoriteItemList = std::move(list);
    m_pending.clear(); // every record now comes from the backend
    responseCode = 200;
    favoriteBookList.clear();
    favoriteArticleList.clear();
    for (const Record& record : _favoriteItemList) {
        const std::int64_t id = record.oId.value_or(0);
        const Model::TargetSources* target = targetOf(record);
        // A target without a type list, or with an empty one, counts as an article. This is why
        // favoriteArticleList also holds untyped favourites.
        if (!target || !target->tamselPublicationType || target->tamselPublicationType->empty()) {
            favoriteArticleList.push_back(id);
            continue;
        }
        const std::optional<std::string> type = target->publicationType();
        if (!type)
            continue; // a value without text counts as neither
        const QString lower = QString::fromStdString(*type).toLower();
        // Any other lowered text, such as "journal", goes into neither id list.
        if (lower == QLatin1String("book"))
            favoriteBookList.push_back(id);
        else if (lower == QLatin1String("article"))
            favoriteArticleList.push_back(id);
    }
    Q_EMIT notified();
}

void FavoriteItemProvider::setResponseCode(int status) {
    responseCode = status;
    Q_EMIT notified();
}

QCoro::Task<FavoriteItemProvider::Credentials> FavoriteItemProvider::credentials() {
    QPointer<FavoriteItemProvider> self(this);
    Credentials result;
    // The key pair is awaited before the user is read, so the owner belongs to whoever is signed
    // in when the pair arrives.
    result.pair = co_await SessionKeyPair::pair();
    if (!self)
        co_return result; // the caller stops on its own guard
    const auto& user = m_providers->get<UserDataProvider>()->userDataModel;
    // The signed-in user's id wins. The owner of the last fetch is used only when the user data
    // has none, and 0 means no owner at all.
    if (user && user->oId)
        result.owner = *user->oId;
    else if (ownerID)
        result.owner = *ownerID;
    co_return result;
}

QCoro::Task<> FavoriteItemProvider::getFavoriteItemList(bool isNew) {
    QPointer<FavoriteItemProvider> self(this);
    setLoader(true);
    try {
        const Credentials keys = co_await credentials();
        if (!self)
            co_return;
        // Remembered only when known, so a later call without user data can still fall back to it.
        if (keys.owner != 0)
            ownerID = keys.owner;
        // Either missing piece skips the request, and the list stays as it is.
        if (keys.owner == 0 || !keys.pair.isComplete()) {
            favouritesLine(QStringLiteral("favourites reload skipped: no signed-in user"));
        } else {
            const auto list = co_await getFavoriteListItem(keys.pair, keys.owner, isNew);
            if (list)
                favouritesLine(QStringLiteral("favourites fetched: ") + QString::number(list->size()));
        }
    } catch (const std::exception& error) {
        favouritesLine(QStringLiteral("favourites fetch failed: ") + QString::fromUtf8(error.what()));
    }
    // The count goes down after a caught failure too, since the catch above does not rethrow.
    if (self)
        setLoader(false);
}

bool FavoriteItemProvider::isItemFavorite(const QString& itemId) const {
    const std::optional<std::int64_t> id = decimal(itemId);
    // After a failed last fetch everything reads as not favourite, whatever the list still holds.
    if (!id || responseCode != 200)
        return false;
    return std::any_of(_favoriteItemList.begin(), _favoriteItemList.end(), [&id](const Record& record) {
        const Model::TargetSources* target = targetOf(record);
        // Compares the target's catalogue item id, not the record's own id.
        return target && target->oId == *id;
    });
}

bool FavoriteItemProvider::isPending(const QString& recordId) const {
    const std::optional<std::int64_t> id = decimal(recordId);
    if (!id || !m_pending.contains(*id))
        return false;
    // The record built for an add names its own item as its id; a backend annotation never does.
    return std::any_of(_favoriteItemList.begin(), _favoriteItemList.end(), [&id](const Record& record) {
        const Model::TargetSources* target = targetOf(record);
        return record.oId == *id && target && target->oId == *id;
    });
}

QCoro::Task<bool> FavoriteItemProvider::addFavourite(std::int64_t itemId, Record record, Activity activity) {
    QPointer<FavoriteItemProvider> self(this);
    co_await setItemFavorite(itemId, std::move(record));
    if (!self)
        co_return false;
    // The activity is recorded however setItemFavorite ended, as long as the provider still
    // exists.
    if (activity == Activity::Record)
        m_providers->get<RecommendationProvider>()->recordActivity(QString::number(itemId),
                                                                   QStringLiteral("favourite"));
    // Read after the await, so a refused add that was already taken back out gives false. A failed
    // last fetch gives false as well.
    co_return isItemFavorite(QString::number(itemId));
}

QCoro::Task<> FavoriteItemProvider::setItemFavorite(std::int64_t itemId, Record record) {
    QPointer<FavoriteItemProvider> self(this);
    setLoader(true);
    const Credentials keys = co_await credentials();
    if (!self)
        co_return;
    // This path never reaches _syncFavoriteList, so no reload is scheduled.
    if (!keys.pair.isComplete()) {
        favouritesLine(QStringLiteral("favourite not added: no signed-in user"));
        NoticeChannel::post(QStringLiteral("Failed to add to favorites"));
        setLoader(false);
        co_return;
    }
    // This comparison is case-sensitive, unlike setFavoriteItemList. "Book", a missing type or no
    // target all go to the article ids here.
    const bool book = EntryFields::publicationType(targetOf(record)) == QStringLiteral("book");
    std::vector<std::int64_t>& ids = book ? favoriteBookList : favoriteArticleList;
    // The record takes the item id as its own id. isPending and the undo below find it again
    // through this pairing.
    record.oId = itemId;
    _favoriteItemList.push_back(record);
    ids.push_back(itemId);
    // A multiset: adding the same item twice before a reload leaves two marks, and one failed undo
    // removes only one of them.
    m_pending.insert(itemId);
    Q_EMIT notified();

    const Outcome<BackendReply> outcome = co_await sendItemFavorite(itemId, keys.pair);
    if (!self)
        co_return;
    if (outcome.isOutdated()) {
        // Signed out meanwhile: the lists belong to the next user now.
        setLoader(false);
        co_return;
    }
    // A reply with any other status, and an outcome without a reply, both take the undo branch.
    if (outcome && outcome->status == 200) {
        NoticeChannel::post(QStringLiteral("Added to favorites"));
    } else {
        // Undo the optimistic add, unless a reload has replaced the list meanwhile.
        if (m_pending.contains(itemId)) {
            // Erasing through an iterator removes a single mark. Erasing by key would drop every
            // mark for this item.
            m_pending.erase(m_pending.find(itemId));
            const auto at =
                std::find_if(_favoriteItemList.rbegin(), _favoriteItemList.rend(), [itemId](const Record& r) {
                    const Model::TargetSources* t = targetOf(r);
                    return r.oId == itemId && t && t->oId == itemId;
                });
            if (at != _favoriteItemList.rend())
                _favoriteItemList.erase(std::next(at).base());
            const auto id = std::find(ids.rbegin(), ids.rend(), itemId);
            if (id != ids.rend())
                ids.erase(std::next(id).base());
        }
        // Notifies even when a reload already replaced the list, so the screens redraw either way.
        Q_EMIT notified();
        NoticeChannel::post(QStringLiteral("Failed to add to favorites"));
    }
    setLoader(false);
    // A reload is scheduled after success and failure alike, to bring the lists in line with the
    // backend.
    _syncFavoriteList();
}

QCoro::Task<> FavoriteItemProvider::deleteDesktopFavoriteItem(QString failureText, QString recordId,
                                                              QString successText) {
    co_await removeFavourite(failureText, recordId, successText, "deleteDesktopFavoriteItem");
}

QCoro::Task<> FavoriteItemProvider::deleteFavoriteItem(QString failureText, QString recordId,
                                                       QString successText) {
    co_await removeFavourite(failureText, recordId, successText, "deleteFavoriteItem");
}

QCoro::Task<> FavoriteItemProvider::removeFavourite(QString failureText, QString recordId,
                                                    QString successText, const char* name) {
    QPointer<FavoriteItemProvider> self(this);
    setLoader(true);
    const QString operation = QString::fromLatin1(name);
    const std::optional<std::int64_t> id = decimal(recordId);
    // A non-numeric id gives end(), which leads to the "no favourite" branch. The match uses the
    // record's own id.
    const auto found = !id ? _favoriteItemList.end()
                           : std::find_if(_favoriteItemList.begin(), _favoriteItemList.end(),
                                          [&id](const Record& r) { return r.oId == *id; });
    // A pending record carries the catalogue item id instead of an annotation id, so it is refused
    // locally rather than sent.
    if (found == _favoriteItemList.end() || isPending(recordId)) {
        favouritesLine(operation +
                       (found == _favoriteItemList.end()
                            ? QStringLiteral(": no favourite with that id")
                            : QStringLiteral(": the favourite is not confirmed yet, nothing sent")));
        NoticeChannel::post(failureText);
        setLoader(false);
        // A reload is still scheduled even though the lists were not touched.
        _syncFavoriteList();
        co_return;
    }

    // The position and a copy are kept so that a failed request can put the record back where it
    // stood.
    const std::ptrdiff_t position = found - _favoriteItemList.begin();
    const Record removed = *found;
    _favoriteItemList.erase(found);
    const std::optional<QString> type = EntryFields::publicationType(targetOf(removed));
    // Compared case-sensitively. Any type other than exactly "book" or "article" leaves ids null,
    // so no id list is changed or restored.
    std::vector<std::int64_t>* ids = type == QStringLiteral("book")      ? &favoriteBookList
                                     : type == QStringLiteral("article") ? &favoriteArticleList
                                                                         : nullptr;
    std::optional<std::ptrdiff_t> idPosition;
    if (ids) {
        // The id lists hold record ids, the same ones setFavoriteItemList fills them with, so the
        // record's id is searched here.
        const auto at = std::find(ids->begin(), ids->end(), *id);
        if (at != ids->end()) {
            idPosition = at - ids->begin();
            ids->erase(at);
        }
    }
    // Reruns the current search so that the filtered lists lose the removed record too.
    refilter();
    Q_EMIT notified();

    bool done = false;
    QString why;
    try {
        const Credentials keys = co_await credentials();
        if (!self)
            co_return;
        // An owner of 0 means neither the user data nor the last fetch gave one.
        if (keys.owner == 0) {
            why = QStringLiteral("Missing credentials for delete");
        } else if (!keys.pair.isComplete()) {
            why = QStringLiteral("no stored key pair");
        } else {
            DeleteFavoriteItemService service;
            service.cache = responseCache;
            const Outcome<BackendReply> outcome =
                co_await HolderRequest::ofSession(service.deleteItem(recordId, keys.pair, keys.owner));
            // The stored id list loses the id only when the delete succeeded.
            if (outcome.hasValue())
                co_await forgetStoredId(recordId);
            if (!self)
                co_return;
            if (outcome.isOutdated()) {
                // Signed out meanwhile: nothing goes back into the next user's lists.
                setLoader(false);
                co_return;
            }
            done = outcome.hasValue();
            // A rejected outcome reports its status, for example "status 404". Other failures
            // report their description.
            why = outcome.isRejected() ? QStringLiteral("status ") + QString::number(outcome.status())
                                       : outcome.description();
        }
    } catch (const std::exception& error) {
        why = QString::fromUtf8(error.what());
    }

    if (done) {
        NoticeChannel::post(successText);
    } else {
        favouritesLine(operation + QStringLiteral(" failed: ") + why);
        // Back at the old places (a reload may have changed the lists meanwhile: the next one
        // puts them right).
        _favoriteItemList.insert(_favoriteItemList.begin() +
                                     std::min<std::ptrdiff_t>(position, std::ssize(_favoriteItemList)),
                                 removed);
        // idPosition is set only when the id was found, so nothing is added to a list that never
        // held it.
        if (ids && idPosition)
            ids->insert(ids->begin() + std::min<std::ptrdiff_t>(*idPosition, std::ssize(*ids)), *id);
        refilter();
        Q_EMIT notified();
        NoticeChannel::post(failureText);
    }
    setLoader(false);
    _syncFavoriteList();
}

void FavoriteItemProvider::refilter() {
    // Queries shorter than 4 characters clear the results, and clearFilteredFavorites also drops
    // the stored query. For example, "abc" ends the search while "abcd" runs it.
    if (!searchQuery || searchQuery->size() < 4)
        clearFilteredFavorites();
    else
        searchInFavorites(*searchQuery);
}

void FavoriteItemProvider::setSearchQuery(const std::optional<QString>& query) {
    // A blank or whitespace-only query is stored as absent. A non-blank one is stored untrimmed.
    searchQuery = query && !query->trimmed().isEmpty() ? query : std::nullopt;
    Q_EMIT notified();
}

void FavoriteItemProvider::searchInFavorites(const QString& query) {
    // Stored first, so refilter can rerun the query after a removal.
    setSearchQuery(query);
    // Split at every single blank: two blanks in a row give an empty word, which every text holds.
    const QStringList words = query.toLower().trimmed().split(QLatin1Char(' '));
    filteredAllFavorites.clear();
    filteredBookFavorites.clear();
    filteredArticleFavorites.clear();
    for (const Record& record : _favoriteItemList) {
        const Model::TargetSources* target = targetOf(record);
        QString texts[3];
        if (target) {
            texts[0] = EntryFields::text(Model::firstValue(target->dctermsTitle), QString()).toLower();
            texts[1] = EntryFields::text(Model::firstValue(target->dctermsCreator), QString()).toLower();
            texts[2] = EntryFields::text(Model::firstValue(target->biboIsbn), QString()).toLower();
        }
        // A record matches when any word occurs in any of its three texts, so "tolkien 1234" finds
        // records holding either word. A record without a target has three empty texts and matches
        // only an empty word.
        const bool matches = std::any_of(words.begin(), words.end(), [&texts](const QString& word) {
            return std::any_of(std::begin(texts), std::end(texts),
                               [&word](const QString& text) { return text.contains(word); });
        });
        if (!matches)
            continue;
        filteredAllFavorites.push_back(record);
        // Lower-cased here, so a "Book" type still counts as a book in the filtered lists.
        const QString type = lowerType(record);
        if (type == QLatin1String("book"))
            filteredBookFavorites.push_back(record);
        else if (type == QLatin1String("article"))
            filteredArticleFavorites.push_back(record);
    }
    Q_EMIT notified();
}

void FavoriteItemProvider::clearFilteredFavorites() {
    filteredAllFavorites.clear();
    filteredBookFavorites.clear();
    filteredArticleFavorites.clear();
    searchQuery.reset();
    Q_EMIT notified();
}

QString FavoriteItemProvider::getItemID(int index) const {
    // at() throws std::out_of_range for an index outside the list.
    return recordId(_favoriteItemList.at(index));
}

std::optional<QString> FavoriteItemProvider::getItemOID(int index) const {
    const Model::TargetSources* target = targetOf(_favoriteItemList.at(index));
    if (!target || !target->oId)
        return std::nullopt;
    return QString::number(*target->oId);
}

QString FavoriteItemProvider::getBookSize(int index) const {
    // Missing and zero sizes both read "0.1" here, while the search getters below use "0.0".
    return EntryFields::size(targetOf(_favoriteItemList.at(index)), QStringLiteral("0.1"),
                             QStringLiteral("0.1"));
}

QString FavoriteItemProvider::searchAllBookId(int index) const {
    return recordId(filteredAllFavorites.at(index));
}
QString FavoriteItemProvider::searchBookBookId(int index) const {
    return recordId(filteredBookFavorites.at(index));
}
QString FavoriteItemProvider::searchArticleBookId(int index) const {
    return recordId(filteredArticleFavorites.at(index));
}
QString FavoriteItemProvider::searchAllBookOId(int index) const {
    // Gives an empty text when the record has no target or the target has no id.
    return targetId(filteredAllFavorites.at(index), QString());
}
QString FavoriteItemProvider::searchBookBookOId(int index) const {
    return targetId(filteredBookFavorites.at(index), QString());
}
QString FavoriteItemProvider::searchArticleBookOId(int index) const {
    return targetId(filteredArticleFavorites.at(index), QString());
}
QString FavoriteItemProvider::searchAllBookSize(int index) const {
    return EntryFields::size(targetOf(filteredAllFavorites.at(index)), QStringLiteral("0.0"),
                             QStringLiteral("0.0"));
}
QString FavoriteItemProvider::searchBookBookSize(int index) const {
    return EntryFields::size(targetOf(filteredBookFavorites.at(index)), QStringLiteral("0.0"),
                             QStringLiteral("0.0"));
}
QString FavoriteItemProvider::searchArticleBookSize(int index) const {
    return EntryFields::size(targetOf(filteredArticleFavorites.at(index)), QStringLiteral("0.0"),
                             QStringLiteral("0.0"));
}

QCoro::Task<Outcome<std::vector<Record>>>
FavoriteItemProvider::getFavoriteListItem(KeyPair keys, qint64 ownerId, bool isNew) {
    QPointer<FavoriteItemProvider> self(this);
    GetFavoriteListService service;
    service.cache = responseCache;
    // The list is stored through the callback given to HolderRequest::keep, not from the outcome
    // handled below.
    auto pending =
        HolderRequest::keep(this, service.getFavoriteListItem(keys, ownerId, isNew),
                            [this](const std::vector<Record>& list) { setFavoriteItemList(list); });
    Outcome<std::vector<Record>> outcome = co_await std::move(pending);
    if (outcome.isRejected()) {
        NoticeChannel::post(AppTexts::somethingWentWrong.text() + QLatin1Char(' ') +
                            QString::number(outcome.status()));
        // Only a rejected fetch records its status, which makes isItemFavorite read false until a
        // later fetch succeeds. A failure without a status leaves responseCode unchanged.
        if (self)
            setResponseCode(outcome.status());
    } else if (outcome.isFailed()) {
        // The description names the kind of failure, never an address or a body.
        NoticeChannel::post(outcome.description().isEmpty() ? AppTexts::somethingWentWrong.text()
                                                            : AppTexts::somethingWentWrong.text() +
                                                                  QLatin1Char(' ') + outcome.description());
    }
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> FavoriteItemProvider::sendItemFavorite(qint64 itemId, KeyPair keys) {
    SingleItemFavoriteService service;
    Outcome<BackendReply> outcome = co_await HolderRequest::ofSession(service.setItemFavorite(itemId, keys));
    // A non-200 reply posts the generic text here, and setItemFavorite then posts its own failure
    // notice after it.
    if (outcome && outcome->status != 200)
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

void FavoriteItemProvider::forgetUser() {
    // Clears every list, the query, the owner and the pending marks, and cancels any scheduled
    // reload so it cannot fetch for the next user.
    _favoriteItemList.clear();
    favoriteBookList.clear();
    favoriteArticleList.clear();
    filteredAllFavorites.clear();
    filteredBookFavorites.clear();
    filteredArticleFavorites.clear();
    searchQuery.reset();
    ownerID.reset();
    m_pending.clear();
    if (_syncTimer)
        _syncTimer->cancel();
    // Reset to 200 so that the previous user's failed fetch does not keep isItemFavorite false for
    // the next one.
    responseCode = 200;
    Q_EMIT notified();
}
