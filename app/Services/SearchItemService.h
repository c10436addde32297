#pragma once

#include "Model/SearchItemModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The catalogue search by publication type ("all", "article", anything else counts as "book"), one
// page of perPage items (pages count from 1).
class SearchItemService {
public:
    // One page with the backend's count of every match of the search ("omeka-s-total-results");
    // nothing when the answer has no readable count.
    struct Page {
        std::vector<Model::SearchItemModel> items;
        std::optional<qint64> total;
    };
    QCoro::Task<Outcome<Page>> getSearchedPage(QString type, int perPage, QString text, KeyPair keys,
                                               int page = 1);
    QCoro::Task<Outcome<std::vector<Model::SearchItemModel>>>
    getSearchedItem(QString type, int perPage, QString text, KeyPair keys, int page = 1);
};
