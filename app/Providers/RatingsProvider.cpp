#include "RatingsProvider.h"

#include "Providers.h"
#include "Services/GetItemCommentService.h"
#include "Services/GetItemRatingService.h"
#include "Services/RatingService.h"
#include "Services/ReviewService.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

#include <QPointer>

namespace {
// A post the backend did not take shows the generic failure text.
void noticeRejectedPost(const Outcome<BackendReply>& outcome) {
    if (outcome && outcome->status != 200)
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
}
} // namespace

RatingsProvider::RatingsProvider(Providers* providers) : QObject(providers) {}

QCoro::Task<Outcome<std::vector<Model::GetItemCommentModel>>>
RatingsProvider::getItemComment(QString itemId, QString credential, QString identity) {
    QPointer<RatingsProvider> self(this);
    GetItemCommentService service;
    Outcome<std::vector<Model::GetItemCommentModel>> outcome =
        co_await service.getItemComment(itemId, credential, identity);
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    if (self && outcome)
        _itemCommentsList = *outcome;
    co_return outcome;
}

QCoro::Task<Outcome<std::vector<Model::GetItemRatingModel>>>
RatingsProvider::getItemRating(QString itemId, QString credential, QString identity) {
    QPointer<RatingsProvider> self(this);
    GetItemRatingService service;
    Outcome<std::vector<Model::GetItemRatingModel>> outcome =
        co_await service.getItemRating(itemId, credential, identity);
    if (self && outcome)
        _itemRatingList = *outcome;
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> RatingsProvider::sendReview(qint64 itemId, QString credential,
                                                               QString identity, QString text) {
    ReviewService service;
    Outcome<BackendReply> outcome = co_await service.giveReview(itemId, credential, identity, text);
    noticeRejectedPost(outcome);
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> RatingsProvider::sendRating(qint64 itemId, QString credential,
                                                               QString identity, QString rating) {
    RatingService service;
    Outcome<BackendReply> outcome = co_await service.giveRating(itemId, credential, identity, rating);
    noticeRejectedPost(outcome);
    co_return outcome;
}
