#include "RatingsProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/GetItemCommentService.h"
#include "Services/GetItemRatingService.h"
#include "Services/RatingService.h"
#include "Services/ReviewService.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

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
    GetItemCommentService service;
    Outcome<std::vector<Model::GetItemCommentModel>> outcome = co_await HolderRequest::keep(
        this, service.getItemComment(itemId, credential, identity),
        [this](const std::vector<Model::GetItemCommentModel>& list) { _itemCommentsList = list; });
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

QCoro::Task<Outcome<std::vector<Model::GetItemRatingModel>>>
RatingsProvider::getItemRating(QString itemId, QString credential, QString identity) {
    GetItemRatingService service;
    co_return co_await HolderRequest::keep(
        this, service.getItemRating(itemId, credential, identity),
        [this](const std::vector<Model::GetItemRatingModel>& list) { _itemRatingList = list; });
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

void RatingsProvider::forgetUser() {
    _itemCommentsList.reset();
    _itemRatingList.reset();
    Q_EMIT notified();
}
