#pragma once

#include "Model/SearchItemModel.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The catalogue search by publication type ("all", "article", anything else counts as "book").
class SearchItemService {
public:
    QCoro::Task<std::optional<std::vector<Model::SearchItemModel>>>
    getSearchedItem(QString type, QObject* context, int perPage, QString text);
};
