#pragma once

#include "Model/SearchItemModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

// The catalogue search by publication type ("all", "article", anything else counts as "book"), one
// page of perPage items (pages count from 1).
class SearchItemService {
public:
    QCoro::Task<Outcome<std::vector<Model::SearchItemModel>>>
    getSearchedItem(QString type, int perPage, QString text, KeyPair keys, int page = 1);
};
