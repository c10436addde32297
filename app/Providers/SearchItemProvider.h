#pragma once

#include "Model/SearchItemModel.h"
#include "Services/Outcome.h"

#include <optional>
#include <vector>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;
class ResponseCache;

class SearchItemProvider : public QObject {
    Q_OBJECT
public:
    explicit SearchItemProvider(Providers* providers);

    using Items = std::vector<Model::SearchItemModel>;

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

    // The catalogue search with the stored key pair; the results go to the list of their type
    // ("all", "article", any other type counts as book) without notifying. A missing key raises
    // before the request.
    QCoro::Task<Outcome<Items>> getSearchedItem(QString type, int perPage, QString text);
    // The university books with the stored key pair and user id (a missing one raises before
    // anything changes): loader on, the request, setUniversityItems on success, loader off on
    // every way out.
    QCoro::Task<Outcome<Items>> getUniversityBooks();

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
