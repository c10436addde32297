#pragma once

#include "Model/SearchItemModel.h"
#include "Services/Outcome.h"
#include "Services/SearchItemService.h"

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class Providers;
class ResponseCache;

class SearchItemProvider : public QObject {
    Q_OBJECT
public:
    explicit SearchItemProvider(Providers* providers);

    using Items = std::vector<Model::SearchItemModel>;

    // The page size of a search; "Load more" asks for further pages of this size.
    static constexpr int searchPageSize = 20;

    Items searchedItemList;
    Items searchedBookItemList;
    Items searchedArticleItemList;
    std::optional<Items> universityItems; // absent until first loaded
    bool loader = false;
    bool loadMoreLoader = false;
    // The shared response cache of the university request (tests put another in its place).
    ResponseCache* responseCache;

    // The three result lists are replaced without notifying; the loader flags notify.
    void setSearchedItemList(Items list);
    void setSearchedBookItemList(Items list);
    void setSearchedArticleItemList(Items list);
    void setUniversityItems(Items list);
    void setLoader(bool value);
    void setLoadMoreLoader(bool value);

    // The result list of a type: "all", "article", anything else the book list.
    const Items& resultList(const QString& type) const;

    // The catalogue search with the stored key pair; the results go to the list of their type
    // ("all", "article", any other type counts as book) without notifying, and the outcome gives
    // their number: the list itself is read from the holder (a copy for the caller would cost a
    // long answer's copying and freeing on the UI thread). A missing key raises before the request.
    QCoro::Task<Outcome<std::size_t>> getSearchedItem(QString type, int perPage, QString text, int page = 1);
    // The university books with the stored key pair and user id (a missing one raises before
    // anything changes): loader on, the request, setUniversityItems on success, loader off on
    // every way out.
    QCoro::Task<Outcome<Items>> getUniversityBooks();

    // Starts a new search of the text: its three fetches (getItems) carry the generation this
    // returns, and the answers of every older search are dropped from then on.
    int beginSearch(const QString& query);
    int searchGeneration() const { return m_generation; }
    QString searchQuery() const { return m_query; }
    // The first page of one type of the search `generation`. The loader is on while any fetch of
    // the current search runs; an answer of an older search is dropped. Never raises.
    QCoro::Task<Outcome<Items>> getItems(QString type, int generation);
    // Appends the next perPage results of the current search to the list of the type, fetched as
    // further pages of searchPageSize. Refused (a failure, nothing sent) while a "Load more" runs
    // or when the list cannot grow. Never raises.
    QCoro::Task<Outcome<Items>> getMobileLoadMoreItems(QString type, int perPage);
    // Whether "Load more" can add to the list of the type: it has items, fewer than the backend
    // counts for the search, and its last page came back full. (An answer without a count leaves
    // the last page to decide.)
    bool canLoadMore(const QString& type) const;

    // Getters by index into the result list of a type; an index outside the list gives the
    // getter's default.
    // Size in MB of the "main" file; "0.1" when unknown.
    QString sizeAt(const QString& type, std::size_t index) const;
    // The cover address; the placeholder for an article (an untyped item counts as a book in the
    // book list and as an article in the others) and for an item without cover.
    QString thumbnailAt(const QString& type, std::size_t index) const;
    // The "o:id" as decimal text; empty when unknown.
    QString itemIdAt(const QString& type, std::size_t index) const;

    QString getAllBookSize(std::size_t i) const { return sizeAt(QStringLiteral("all"), i); }
    QString getBookSize(std::size_t i) const { return sizeAt(QStringLiteral("book"), i); }
    QString getArticleBookSize(std::size_t i) const { return sizeAt(QStringLiteral("article"), i); }
    QString getAllBooksThumbNail(std::size_t i) const { return thumbnailAt(QStringLiteral("all"), i); }
    QString getBooksThumbNail(std::size_t i) const { return thumbnailAt(QStringLiteral("book"), i); }
    QString getArticleBooksThumbNail(std::size_t i) const {
        return thumbnailAt(QStringLiteral("article"), i);
    }
    QString getAllItemID(std::size_t i) const { return itemIdAt(QStringLiteral("all"), i); }
    QString getBookItemID(std::size_t i) const { return itemIdAt(QStringLiteral("book"), i); }
    QString getArticleItemID(std::size_t i) const { return itemIdAt(QStringLiteral("article"), i); }

    // The university books, or an empty list before they were loaded.
    Items getUniversitySearchedItemList() const { return universityItems.value_or(Items{}); }
    // The "o:id" as decimal text; nothing when the list, the item or its id is absent.
    std::optional<QString> getuniversityBookId(std::size_t i) const;
    // The first publication type, lower-cased; "UNI" when the list, the item or the type is absent.
    QString universityBookpublicationType(std::size_t i) const;
    // Size in MB of the "original" file; "0.1" when unknown.
    QString getuniversityBookSize(std::size_t i) const;
    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    struct Paging {
        int pages = 0;               // pages appended so far
        bool exhausted = false;      // the last page came back short
        std::optional<qint64> total; // the backend's count of every match, from the last page
    };
    Items& resultListRef(const QString& type);
    Paging& pagingOf(const QString& type);
    // One page of a type without storing it; a missing key pair is a failure.
    QCoro::Task<Outcome<SearchItemService::Page>> fetchPage(QString type, int perPage, QString text,
                                                            int page);
    // Takes in what a page of the type told: its length and the backend's count.
    static void advance(Paging& paging, const SearchItemService::Page& page);
    static bool grows(const Paging& paging, std::size_t held);
    void updateLoader();

    int m_generation = 0;
    QString m_query;
    int m_searchRunning = 0; // fetches of the current search still under way
    int m_universityRunning = 0;
    Paging m_allPaging;
    Paging m_bookPaging;
    Paging m_articlePaging;
};
