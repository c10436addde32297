#pragma once

#include "Model/GetItemRatingModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The ratings (assessing annotations) of one catalogue item.
class GetItemRatingService {
public:
    QCoro::Task<std::optional<std::vector<Model::GetItemRatingModel>>>
    getItemRating(QObject* context, QString itemId, QString credential, QString identity);
};
