#pragma once

#include "Model/GetItemCommentModel.h"
#include "Model/GetItemRatingModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"
#include "Utils/KeyPair.h"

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
    // Set while a rating or a review is being posted.
    bool loader = false;
    void setLoader(bool value);

    // Loads an item's reviews, then its ratings, with the stored key pair (a missing one raises).
    // Both lists are emptied first, so that a failed load never shows another item's. True when
    // both answers were read. Never notifies.
    QCoro::Task<bool> getItemCommentsRating(QString itemId);
    // Post a rating (1 to 5) or a review of an item with the stored key pair, the loader set
    // meanwhile; true when the backend took it. A post that was not taken (refused, or failed with
    // no answer) shows the generic failure text.
    QCoro::Task<bool> giveRating(QString itemId, int rating);
    QCoro::Task<bool> giveReview(QString itemId, QString text);

    // What the review page shows of the last review and the last rating.
    // The text of the last review; empty when there is none or it has no text.
    QString userComment() const;
    // The stars of the last rating: 4 when its first body has no value; nothing when there is no
    // rating or its value is not a whole number from 1 to 5.
    std::optional<int> userRating() const;
    // The user id of the last review's owner, else of the last rating's; empty when unknown.
    QString userID() const;

    // The item's own rating: the mean of the stars of its ratings that can be read; nothing
    // without any.
    static std::optional<double> meanRating(const std::vector<Model::GetItemRatingModel>& ratings);
    // The mean as shown beside a star: one decimal at most ("4.5", "2"); empty for nothing.
    static QString ratingText(std::optional<double> mean);
    // The mean of the ratings last loaded.
    std::optional<double> meanOfLoaded() const {
        return _itemRatingList ? meanRating(*_itemRatingList) : std::nullopt;
    }
    // Loads an item's ratings for its mean, with the stored key pair, leaving the lists above as
    // they are; nothing when they cannot be loaded. Never notifies, never raises, shows nothing.
    QCoro::Task<std::optional<double>> itemMeanRating(QString itemId);

    // The reviews request of an item: a list replaces _itemCommentsList without notifying; a
    // rejected status posts the generic failure text.
    QCoro::Task<Outcome<std::vector<Model::GetItemCommentModel>>> getItemComment(QString itemId,
                                                                                 KeyPair keys);
    // The ratings request of an item: a list replaces _itemRatingList without notifying.
    QCoro::Task<Outcome<std::vector<Model::GetItemRatingModel>>> getItemRating(QString itemId, KeyPair keys);
    // The review and rating posts: the answer whatever its status; a rejected status or a failure
    // without an answer posts the generic failure text.
    QCoro::Task<Outcome<BackendReply>> sendReview(qint64 itemId, KeyPair keys, QString text);
    QCoro::Task<Outcome<BackendReply>> sendRating(qint64 itemId, KeyPair keys, QString rating);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
