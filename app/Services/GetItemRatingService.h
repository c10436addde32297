#pragma once

#include "Model/GetItemRatingModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

// The ratings (assessing annotations) of one catalogue item.
class GetItemRatingService {
public:
    QCoro::Task<Outcome<std::vector<Model::GetItemRatingModel>>> getItemRating(QString itemId, KeyPair keys);
};
