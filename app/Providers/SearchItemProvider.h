#pragma once

#include "Model/SearchItemModel.h"

#include <optional>
#include <vector>

#include <QObject>

class Providers;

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

    // The three result lists are replaced without notifying; the loader flags notify.
    void setSearchedItemList(Items list);
    void setSearchedBookItemList(Items list);
    void setSearchedArticleItemList(Items list);
    void setUniversityItems(Items list);
    void setLoader(bool value);
    void setLoadMoreLoader(bool value);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
