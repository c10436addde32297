#pragma once

#include "Model/GetItemCommentModel.h"
#include "Model/GetItemRatingModel.h"

#include <optional>
#include <vector>

#include <QObject>

class Providers;

class RatingsProvider : public QObject {
    Q_OBJECT
public:
    explicit RatingsProvider(Providers* providers);

    // The reviews and ratings of the item last loaded, replaced by the requests without notifying.
    std::optional<std::vector<Model::GetItemCommentModel>> _itemCommentsList;
    std::optional<std::vector<Model::GetItemRatingModel>> _itemRatingList;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
