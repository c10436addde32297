#pragma once

#include "Model/GetItemCommentModel.h"
#include "Model/GetItemRatingModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"

#include <optional>
#include <vector>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

class RatingsProvider : public QObject {
    Q_OBJECT
public:
    explicit RatingsProvider(Providers* providers);

    // The reviews and ratings of the item last loaded, replaced by the requests without notifying.
    std::optional<std::vector<Model::GetItemCommentModel>> _itemCommentsList;
    std::optional<std::vector<Model::GetItemRatingModel>> _itemRatingList;

    // The reviews request of an item: a list replaces _itemCommentsList without notifying; a
    // rejected status posts the generic failure text.
    QCoro::Task<Outcome<std::vector<Model::GetItemCommentModel>>>
    getItemComment(QString itemId, QString credential, QString identity);
    // The ratings request of an item: a list replaces _itemRatingList without notifying.
    QCoro::Task<Outcome<std::vector<Model::GetItemRatingModel>>>
    getItemRating(QString itemId, QString credential, QString identity);
    // The review and rating posts: the answer whatever its status; a rejected status posts the
    // generic failure text.
    QCoro::Task<Outcome<BackendReply>> sendReview(qint64 itemId, QString credential, QString identity,
                                                  QString text);
    QCoro::Task<Outcome<BackendReply>> sendRating(qint64 itemId, QString credential, QString identity,
                                                  QString rating);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
