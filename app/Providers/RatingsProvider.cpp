/*
 * Holds an item's loaded reviews and ratings and posts new ones. getItemCommentsRating clears both
 * lists, then chains the reviews request and the ratings request; each stores its list through
 * HolderRequest::keep, and userComment, userRating, userID and meanOfLoaded read the last entries.
 * The posts guard their loader flag with a scope guard and turn failures into the generic failure
 * toast. forgetUser drops both lists on sign-out.
 */
#include "RatingsProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "RequiredPreference.h"
#include "Services/BackendFrame.h"
#include "Services/GetItemCommentService.h"
#include "Services/GetItemRatingService.h"
#include "Services/RatingService.h"
#include "Services/ReviewService.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QScopeGuard>

namespace {
// The stars of one rating: 4 when its first body has no value; nothing when the value is not a
// whole number from 1 to 5.
std::optional<int> starsOf(const Model::GetItemRatingModel& rating) {
    // Example: a value " 3 " trims to 3 stars, while "3.5" or "7" yields nothing, so meanRating
    // skips it.
    const std::optional<std::string> value = rating.firstBodyValue();
    if (!value)
        return 4;
    bool number = false;
    const int stars = QString::fromStdString(*value).trimmed().toInt(&number);
    if (!number || stars < 1 || stars > 5)
        return std::nullopt;
    return stars;
}

// A post the backend did not take, or that failed without an answer, shows the generic failure
// text.
void noticeUntakenPost(const Outcome<BackendReply>& outcome) {
    // An outcome without a value, or any status other than 200, counts as not taken.
    if (!outcome || outcome->status != 200)
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
}
} // namespace

RatingsProvider::RatingsProvider(Providers* providers) : QObject(providers) {}

void RatingsProvider::setLoader(bool value) {
    loader = value;
    Q_EMIT notified();
}

QCoro::Task<bool> RatingsProvider::getItemCommentsRating(QString itemId) {
    QPointer<RatingsProvider> self(this);
    // Done before the first co_await, so the lists are empty from the moment the call starts.
    _itemCommentsList.emplace();
    _itemRatingList.emplace();
    const KeyPair keys = co_await RequiredPreference::keyPair();
    // The QPointer becomes null if the provider was destroyed while the keys were awaited; the
    // coroutine then stops without touching members.
    if (!self)
        co_return false;
    const auto comments = co_await getItemComment(itemId, keys);
    // Signed out meanwhile: the ratings are not asked for with the keys of the user who left.
    if (!self || comments.isOutdated())
        co_return false;
    const auto ratings = co_await getItemRating(itemId, keys);
    // The result is true only if both requests produced a value; the ratings are still asked for
    // when the comments failed but were not outdated.
    co_return comments.hasValue() && ratings.hasValue();
}

QCoro::Task<bool> RatingsProvider::giveRating(QString itemId, int rating) {
    // Example: "42" with 5 proceeds; "abc", or a rating of 0, returns false before the loader is
    // set, so no notification fires.
    bool number = false;
    const qint64 id = itemId.toLongLong(&number);
    if (!number || rating < 1 || rating > 5)
        co_return false;
    QPointer<RatingsProvider> self(this);
    setLoader(true);
    // The guard runs on every exit, return or exception, and clears the loader only while the
    // provider still exists.
    const auto done = qScopeGuard([this, self] {
        if (self)
            setLoader(false);
    });
    // A missing key pair or a failing service raises; the error is logged, shown as the generic
    // text, and the call returns false.
    try {
        const KeyPair keys = co_await RequiredPreference::keyPair();
        const auto outcome = co_await sendRating(id, keys, QString::number(rating));
        co_return outcome && outcome->status == 200;
    } catch (const std::exception& error) {
        qCDebug(lcBook).noquote() << "rating not sent:" << BackendFrame::describe(error);
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    }
    co_return false;
}

QCoro::Task<bool> RatingsProvider::giveReview(QString itemId, QString text) {
    bool number = false;
    // Only the id is checked; an empty text is still posted.
    const qint64 id = itemId.toLongLong(&number);
    if (!number)
        co_return false;
    QPointer<RatingsProvider> self(this);
    setLoader(true);
    const auto done = qScopeGuard([this, self] {
        if (self)
            setLoader(false);
    });
    try {
        const KeyPair keys = co_await RequiredPreference::keyPair();
        const auto outcome = co_await sendReview(id, keys, text);
        co_return outcome && outcome->status == 200;
    } catch (const std::exception& error) {
        qCDebug(lcBook).noquote() << "review not sent:" << BackendFrame::describe(error);
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    }
    co_return false;
}

QString RatingsProvider::userComment() const {
    if (!_itemCommentsList || _itemCommentsList->empty())
        return QString();
    const std::optional<std::string> text = _itemCommentsList->back().firstBodyValue();
    return text ? QString::fromStdString(*text) : QString();
}

std::optional<int> RatingsProvider::userRating() const {
    if (!_itemRatingList || _itemRatingList->empty())
        return std::nullopt;
    return starsOf(_itemRatingList->back());
}

std::optional<double> RatingsProvider::meanRating(const std::vector<Model::GetItemRatingModel>& ratings) {
    // Example: ratings with values 5, 4, "x" and none give stars 5, 4, skipped and 4, so 13 over
    // 3, a mean of about 4.33.
    int sum = 0;
    int count = 0;
    for (const Model::GetItemRatingModel& rating : ratings)
        if (const std::optional<int> stars = starsOf(rating)) {
            sum += *stars;
            ++count;
        }
    if (count == 0)
        return std::nullopt;
    return double(sum) / count;
}

QString RatingsProvider::ratingText(std::optional<double> mean) {
    if (!mean)
        return QString();
    // Example: 4.0 formats as "4.0" and is chopped to "4"; 3.666 gives "3.7".
    const QString text = QString::number(*mean, 'f', 1);
    return text.endsWith(QLatin1String(".0")) ? text.chopped(2) : text;
}

QCoro::Task<std::optional<double>> RatingsProvider::itemMeanRating(QString itemId) {
    // A separate request whose list is not stored, unlike getItemRating, so the kept lists stay
    // untouched.
    try {
        const KeyPair keys = co_await RequiredPreference::keyPair();
        GetItemRatingService service;
        const auto ratings = co_await service.getItemRating(itemId, keys);
        co_return ratings ? meanRating(*ratings) : std::nullopt;
    } catch (const std::exception& error) {
        qCDebug(lcBook).noquote() << "ratings not loaded:" << BackendFrame::describe(error);
    }
    co_return std::nullopt;
}

QString RatingsProvider::userID() const {
    const auto ownerOf = [](const auto& record) -> QString {
        return record.oOwner && record.oOwner->oId ? QString::number(*record.oOwner->oId) : QString();
    };
    if (_itemCommentsList && !_itemCommentsList->empty())
        return ownerOf(_itemCommentsList->back());
    if (_itemRatingList && !_itemRatingList->empty())
        return ownerOf(_itemRatingList->back());
    return QString();
}

QCoro::Task<Outcome<std::vector<Model::GetItemCommentModel>>> RatingsProvider::getItemComment(QString itemId,
                                                                                              KeyPair keys) {
    GetItemCommentService service;
    // The lambda is what replaces _itemCommentsList with the answer's list.
    auto pending = HolderRequest::keep(
        this, service.getItemComment(itemId, keys),
        [this](const std::vector<Model::GetItemCommentModel>& list) { _itemCommentsList = list; });
    Outcome<std::vector<Model::GetItemCommentModel>> outcome = co_await std::move(pending);
    // Only a rejected status shows the toast here; a failure without an answer is returned
    // silently, and getItemRating shows nothing in either case.
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

QCoro::Task<Outcome<std::vector<Model::GetItemRatingModel>>> RatingsProvider::getItemRating(QString itemId,
                                                                                            KeyPair keys) {
    GetItemRatingService service;
    auto pending = HolderRequest::keep(
        this, service.getItemRating(itemId, keys),
        [this](const std::vector<Model::GetItemRatingModel>& list) { _itemRatingList = list; });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<BackendReply>> RatingsProvider::sendReview(qint64 itemId, KeyPair keys, QString text) {
    ReviewService service;
    Outcome<BackendReply> outcome = co_await HolderRequest::ofSession(service.giveReview(itemId, keys, text));
    // An outdated outcome (signed out meanwhile) is returned without any toast.
    if (outcome.isOutdated())
        co_return outcome;
    noticeUntakenPost(outcome);
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> RatingsProvider::sendRating(qint64 itemId, KeyPair keys, QString rating) {
    RatingService service;
    Outcome<BackendReply> outcome =
        co_await HolderRequest::ofSession(service.giveRating(itemId, keys, rating));
    if (outcome.isOutdated())
        co_return outcome;
    noticeUntakenPost(outcome);
    co_return outcome;
}

void RatingsProvider::forgetUser() {
    // Both lists become absent rather than empty, so the readers give their no-data values until
    // the next load.
    _itemCommentsList.reset();
    _itemRatingList.reset();
    Q_EMIT notified();
}
