/*
 * Holds the signed-in user's downloads list, its title-search results split into all, books and
 * articles, and the book and article counts; it notifies the screens to rebuild. Loading awaits a
 * session key pair, then requests one page: page 1 replaces the list and recounts, while later
 * pages append only records not yet held. A delete marks its record, asks the backend, and only on
 * success removes the record from the main list and the one results list given, then removes the
 * stored copy through HomeProvider. Every index accessor goes through field, which turns a missing
 * list, index or part into a default.
 */
#include "DownloadItemProvider.h"

#include "EntryFields.h"
#include "HolderRequest.h"
#include "HomeProvider.h"
#include "Providers.h"
#include "Services/DeleteBookShelfItemServices.h"
#include "Services/DownloadItemService.h"
#include "UserDataProvider.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AppTexts.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

using Entry = Model::DownloadDataModel;
using Entries = DownloadItemProvider::Entries;

namespace {
// Used only to turn an entry count into a page number: a count of 50 gives page 2.
constexpr int kPageSize = 25;

enum class Kind { Book, Article, Neither };

// An entry without a resource, or with an absent or empty tamsel type, counts as an article.
// Otherwise the publication type decides, and any type other than "book" or "article" counts as
// neither, so it is left out of both counts and both split results.
Kind kindOf(const Entry& entry) {
    if (!entry.oResource || !entry.oResource->tamselPublicationType ||
        entry.oResource->tamselPublicationType->empty())
        return Kind::Article;
    const std::optional<std::string> type = entry.oResource->publicationType();
    if (type == "book")
        return Kind::Book;
    if (type == "article")
        return Kind::Article;
    return Kind::Neither;
}

// The entry's item; none for an absent list or an index outside it, which so gives the
// defaults as an entry without that part does.
const Model::FullResource* itemOf(const Entries* list, int index) {
    if (!list || index < 0 || index >= std::ssize(*list))
        return nullptr;
    const Entry& entry = (*list)[static_cast<std::size_t>(index)];
    return entry.oResource ? &*entry.oResource : nullptr;
}

// Gives the results list once a search has run and null before that, so the accessors of a
// never-searched or forgotten list return the defaults.
const Entries* held(const std::optional<Entries>& list) {
    return list ? &*list : nullptr;
}

enum class Field { TotalPages, Link, BookId, Size, Description, Thumbnail, Author, Title, DeleteId };

QString field(const Entries* list, int index, Field which) {
    // The delete id is the download record's own id, not its item's. It is empty, not a default,
    // for an absent list, an index outside it, or a record without an id.
    if (which == Field::DeleteId) {
        if (!list || index < 0 || index >= std::ssize(*list) || !(*list)[index].oId)
            return QString();
        return QString::number(*(*list)[index].oId);
    }
    const Model::FullResource* item = itemOf(list, index);
    switch (which) {
    case Field::TotalPages:
        return EntryFields::text(item ? Model::firstValue(item->biboNumPages) : std::nullopt,
                                 QStringLiteral("1"));
    case Field::Link:
        return EntryFields::text(EntryFields::documentLink(item), QString());
    case Field::BookId:
        return EntryFields::id(item, QStringLiteral("1"));
    case Field::Size:
        return EntryFields::size(item, QStringLiteral("0.1"), QStringLiteral("0.1"));
    case Field::Description:
        return EntryFields::text(item ? Model::firstValue(item->dctermsDescription) : std::nullopt,
                                 QStringLiteral("No description"));
    case Field::Thumbnail: {
        // A missing level at any step (item, access links or thumbnail urls) hands no value to
        // EntryFields::text, with the article image as its default.
        const auto& links = item ? item->oModuleAccessLinks : std::nullopt;
        return EntryFields::text(links && links->oThumbnailUrls ? links->oThumbnailUrls->large : std::nullopt,
                                 QStringLiteral("assets/images/article.png"));
    }
    case Field::Author:
        return EntryFields::text(item ? Model::firstValue(item->dctermsCreator) : std::nullopt,
                                 QStringLiteral("Unknown"));
    case Field::Title:
        return EntryFields::text(item ? Model::firstValue(item->dctermsTitle) : std::nullopt,
                                 QStringLiteral("Unknown"));
    case Field::DeleteId:
        break;
    }
    return QString();
}

void bookshelfDebugLine(const QString& text) {
    qCDebug(lcCollections).noquote() << text;
}

// Removes every entry whose record id equals id; entries without an id never match.
void removeRecord(Entries& list, std::int64_t id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.oId == id; }),
               list.end());
}
} // namespace

DownloadItemProvider::DownloadItemProvider(Providers* providers)
    : QObject(providers), m_providers(providers) {}

// Adds to the counts without resetting them, so setDownloadItem zeroes them first, and
// setDownloadMoreItems counts only the entries it appends.
void DownloadItemProvider::count(const Entries& list) {
    for (const Entry& entry : list) {
        const Kind kind = kindOf(entry);
        if (kind == Kind::Book)
            ++bookCount;
        else if (kind == Kind::Article)
            ++articleCount;
    }
}

void DownloadItemProvider::setDownloadItem(Entries list) {
    downloadItems = std::move(list);
    bookCount = 0;
    articleCount = 0;
    count(downloadItems);
}

void DownloadItemProvider::setDownloadMoreItems(Entries list) {
    // After deletes the pages have moved up: what is held already is not taken twice.
    Entries fresh;
    for (Entry& entry : list) {
        // An entry without a record id is never treated as held and is always appended. For
        // example, a page of 25 with 5 already held appends 20, and only those 20 are added to the
        // counts.
        const bool held = entry.oId && std::any_of(downloadItems.begin(), downloadItems.end(),
                                                   [&entry](const Entry& e) { return e.oId == entry.oId; });
        if (!held)
            fresh.push_back(std::move(entry));
    }
    count(fresh);
    downloadItems.insert(downloadItems.end(), std::make_move_iterator(fresh.begin()),
                         std::make_move_iterator(fresh.end()));
}

void DownloadItemProvider::setLoading(bool loading) {
    isLoading = loading;
    Q_EMIT notified();
}

// Shared by both loaders. The key pair is awaited before the request, so a provider destroyed in
// the meantime sends nothing.
QCoro::Task<> DownloadItemProvider::loadPage(int page) {
    QPointer<DownloadItemProvider> self(this);
    const auto& user = m_providers->get<UserDataProvider>()->userDataModel;
    // This throw passes through getDownloadItem with no notification, and through
    // getDownloadMoreItems only after isLoading is cleared.
    if (!user || !user->oId)
        throw std::runtime_error("no user record for the downloads list");
    const QString owner = QString::number(*user->oId);
    const KeyPair keys = co_await SessionKeyPair::pair();
    if (self)
        co_await getDownloadedItems(keys, page, owner);
}

QCoro::Task<> DownloadItemProvider::getDownloadItem() {
    QPointer<DownloadItemProvider> self(this);
    // Page 1 always replaces the held list, dropping any further pages already loaded.
    co_await loadPage(1);
    if (self)
        Q_EMIT notified();
}

QCoro::Task<> DownloadItemProvider::getDownloadMoreItems(int count) {
    QPointer<DownloadItemProvider> self(this);
    setLoading(true);
    try {
        // With 25 held and 50 passed, page 2 loads. With 40 held and 65 passed, page 2 also loads,
        // and its repeats are dropped by setDownloadMoreItems. Any count below 50 asks for page 1,
        // which replaces the list.
        co_await loadPage(std::max(1, count / kPageSize));
    } catch (...) {
        if (self)
            setLoading(false);
        throw;
    }
    if (self)
        setLoading(false);
}

void DownloadItemProvider::searchInBookShelf(const QString& query) {
    // Every blank separates two words, nothing is trimmed: an empty word is in every title.
    const QStringList words = query.toLower().split(QLatin1Char(' '));
    Entries all;
    for (const Entry& entry : downloadItems) {
        // An entry without oTitle has an empty title, which only an empty word matches.
        const QString title = entry.oResource && entry.oResource->oTitle
                                  ? QString::fromStdString(*entry.oResource->oTitle).toLower()
                                  : QString();
        // A title is kept when it contains any one word, even inside a longer word: "deep net"
        // keeps titles with "deep" or "net", and "net" also matches "network".
        if (std::any_of(words.begin(), words.end(), [&title](const QString& w) { return title.contains(w); }))
            all.push_back(entry);
    }
    // The book and article lists are drawn from the matched entries, so all three come from one
    // query. Entries of neither kind appear only in the all list.
    Entries books;
    Entries articles;
    for (const Entry& entry : all) {
        const Kind kind = kindOf(entry);
        if (kind == Kind::Book)
            books.push_back(entry);
        else if (kind == Kind::Article)
            articles.push_back(entry);
    }
    searchAllItems = std::move(all);
    searchBookItems = std::move(books);
    searchArticleItems = std::move(articles);
}

// The index is ignored, and the record is found by deleteId alone. No results list is passed, so
// only downloadItems changes.
QCoro::Task<> DownloadItemProvider::deleteDownloadItem(int, QString deleteId) {
    co_await deleteEntry(deleteId, nullptr);
}
QCoro::Task<> DownloadItemProvider::deleteAllBookDownloadItem(int, QString deleteId) {
    co_await deleteEntry(deleteId, &searchAllItems);
}
QCoro::Task<> DownloadItemProvider::deleteBookDownloadItem(int, QString deleteId) {
    co_await deleteEntry(deleteId, &searchBookItems);
}
QCoro::Task<> DownloadItemProvider::deleteArticleDownloadItem(int, QString deleteId) {
    co_await deleteEntry(deleteId, &searchArticleItems);
}

QCoro::Task<> DownloadItemProvider::deleteEntry(QString deleteId, std::optional<Entries>* results) {
    bool ok = false;
    // An id that is not an integer, such as the empty id of an entry without a record id, is
    // dropped before any marking or request.
    const std::int64_t id = deleteId.toLongLong(&ok);
    if (!ok) {
        bookshelfDebugLine(QStringLiteral("bookshelf entry without a record id: not deleted"));
        co_return;
    }
    QPointer<DownloadItemProvider> self(this);
    // The mark is set before the first await, so isDeleting reports the card as busy while the key
    // pair and the backend reply are awaited.
    m_deleting.append(deleteId);
    Q_EMIT notified();
    const KeyPair keys = co_await SessionKeyPair::pair();
    const Outcome<BackendReply> outcome = co_await deleteBookShelfItem(deleteId, keys);
    // A provider destroyed while waiting returns without touching its lists.
    if (!self)
        co_return;
    m_deleting.removeOne(deleteId);
    // Nothing to remove; an outdated answer also leaves the next user's stored copy alone.
    if (!outcome) {
        Q_EMIT notified();
        co_return;
    }
    // The catalogue item of the deleted record, for its stored copy.
    std::optional<std::int64_t> itemId;
    // Reads the catalogue item id before the entry is removed below. With duplicate record ids,
    // the last match wins.
    for (const Entry& entry : downloadItems)
        if (entry.oId == id && entry.oResource && entry.oResource->oId)
            itemId = entry.oResource->oId;
    // Only the results list passed in is edited, and only when that search has run.
    if (results && *results)
        removeRecord(**results, id);
    removeRecord(downloadItems, id);
    Q_EMIT notified();
    // The stored copy is removed only when the entry carried an item id. A failure there is only
    // logged, and the notification already sent for the lists stands.
    if (itemId) {
        try {
            co_await m_providers->get<HomeProvider>()->deleteBookFromVorn(QString::number(*itemId));
        } catch (const std::exception& error) {
            bookshelfDebugLine(QStringLiteral("stored copy not deleted: ") + QString::fromUtf8(error.what()));
        }
    }
}

QString DownloadItemProvider::getTotalPages(int i) const {
    return field(&downloadItems, i, Field::TotalPages);
}
QString DownloadItemProvider::getLink(int i) const {
    return field(&downloadItems, i, Field::Link);
}
QString DownloadItemProvider::getBookId(int i) const {
    return field(&downloadItems, i, Field::BookId);
}
QString DownloadItemProvider::getBookSize(int i) const {
    return field(&downloadItems, i, Field::Size);
}
QString DownloadItemProvider::getBookDescription(int i) const {
    return field(&downloadItems, i, Field::Description);
}
QString DownloadItemProvider::getBooksThumbNail(int i) const {
    return field(&downloadItems, i, Field::Thumbnail);
}
QString DownloadItemProvider::getDeleteBookId(int i) const {
    return field(&downloadItems, i, Field::DeleteId);
}

QString DownloadItemProvider::searchBookTotalPages(int i) const {
    return field(held(searchBookItems), i, Field::TotalPages);
}
QString DownloadItemProvider::searchBookLink(int i) const {
    return field(held(searchBookItems), i, Field::Link);
}
QString DownloadItemProvider::searchBookBookId(int i) const {
    return field(held(searchBookItems), i, Field::BookId);
}
QString DownloadItemProvider::searchBookBookSize(int i) const {
    return field(held(searchBookItems), i, Field::Size);
}
QString DownloadItemProvider::searchBookBookDescription(int i) const {
    return field(held(searchBookItems), i, Field::Description);
}
QString DownloadItemProvider::searchBookBooksThumbNail(int i) const {
    return field(held(searchBookItems), i, Field::Thumbnail);
}
QString DownloadItemProvider::searchBookAuthorName(int i) const {
    return field(held(searchBookItems), i, Field::Author);
}
QString DownloadItemProvider::searchBookBookTitle(int i) const {
    return field(held(searchBookItems), i, Field::Title);
}
QString DownloadItemProvider::searchDeleteBookBookId(int i) const {
    return field(held(searchBookItems), i, Field::DeleteId);
}

QString DownloadItemProvider::searchArticleTotalPages(int i) const {
    return field(held(searchArticleItems), i, Field::TotalPages);
}
QString DownloadItemProvider::searchArticleLink(int i) const {
    return field(held(searchArticleItems), i, Field::Link);
}
QString DownloadItemProvider::searchArticleBookId(int i) const {
    return field(held(searchArticleItems), i, Field::BookId);
}
QString DownloadItemProvider::searchArticleBookSize(int i) const {
    return field(held(searchArticleItems), i, Field::Size);
}
QString DownloadItemProvider::searchArticleBookDescription(int i) const {
    return field(held(searchArticleItems), i, Field::Description);
}
QString DownloadItemProvider::searchArticleBooksThumbNail(int i) const {
    return field(held(searchArticleItems), i, Field::Thumbnail);
}
QString DownloadItemProvider::searchArticleAuthorName(int i) const {
    return field(held(searchArticleItems), i, Field::Author);
}
QString DownloadItemProvider::searchArticleBookTitle(int i) const {
    return field(held(searchArticleItems), i, Field::Title);
}
QString DownloadItemProvider::searchDeleteArticleBookId(int i) const {
    return field(held(searchArticleItems), i, Field::DeleteId);
}

QString DownloadItemProvider::searchAllTotalPages(int i) const {
    return field(held(searchAllItems), i, Field::TotalPages);
}
QString DownloadItemProvider::searchAllLink(int i) const {
    return field(held(searchAllItems), i, Field::Link);
}
QString DownloadItemProvider::searchAllBookId(int i) const {
    return field(held(searchAllItems), i, Field::BookId);
}
QString DownloadItemProvider::searchAllBookSize(int i) const {
    return field(held(searchAllItems), i, Field::Size);
}
QString DownloadItemProvider::searchAllBookDescription(int i) const {
    return field(held(searchAllItems), i, Field::Description);
}
QString DownloadItemProvider::searchAllBooksThumbNail(int i) const {
    return field(held(searchAllItems), i, Field::Thumbnail);
}
QString DownloadItemProvider::searchAllAuthorName(int i) const {
    return field(held(searchAllItems), i, Field::Author);
}
QString DownloadItemProvider::searchAllBookTitle(int i) const {
    return field(held(searchAllItems), i, Field::Title);
}
QString DownloadItemProvider::searchDeleteAllBookId(int i) const {
    return field(held(searchAllItems), i, Field::DeleteId);
}

QCoro::Task<Outcome<Entries>> DownloadItemProvider::getDownloadedItems(KeyPair keys, int page,
                                                                       QString userId) {
    DownloadItemService service;
    auto pending = HolderRequest::keep(this, service.getDownloadedItems(keys, page, userId),
                                       [this, page](const Entries& list) {
                                           if (page > 1)
                                               setDownloadMoreItems(list);
                                           else
                                               setDownloadItem(list);
                                       });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<BackendReply>> DownloadItemProvider::deleteBookShelfItem(QString downloadId,
                                                                             KeyPair keys) {
    DeleteBookShelfItemServices service;
    Outcome<BackendReply> outcome = co_await HolderRequest::ofSession(service.deleteItem(downloadId, keys));
    // At most one notice is posted: success, refusal, or no answer. An outcome in none of these
    // states posts nothing.
    if (outcome)
        NoticeChannel::post(QStringLiteral("Book successfully removed"));
    else if (outcome.isRejected())
        NoticeChannel::post(QStringLiteral("No Response from Server"));
    else if (outcome.isFailed()) // no answer at all: the card must not look deleted by mistake
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

void DownloadItemProvider::forgetUser() {
    downloadItems.clear();
    // The search lists become absent rather than empty, so after sign-out every search accessor
    // returns the defaults.
    searchAllItems.reset();
    searchBookItems.reset();
    searchArticleItems.reset();
    bookCount = 0;
    articleCount = 0;
    Q_EMIT notified();
}
