#include "SignOut.h"

#include "AnalyticsProvider.h"
#include "DownloadItemProvider.h"
#include "FavoriteItemProvider.h"
#include "HomeProvider.h"
#include "LoginProvider.h"
#include "Model/Stored/BookInfo.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Model/Stored/SummaryInfo.h"
#include "Providers.h"
#include "RatingsProvider.h"
#include "ReadingListProvider.h"
#include "RecommendationProvider.h"
#include "SearchItemProvider.h"
#include "Services/ResponseCache.h"
#include "Services/UniversityService.h"
#include "SessionDurationProvider.h"
#include "StorePump.h"
#include "SummaryProvider.h"
#include "TopPicksProvider.h"
#include "UserDataProvider.h"
#include "Utils/AppPaths.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"
#include "Utils/PrivateFiles.h"
#include "Utils/SessionKeyPair.h"
#include "store/VornImpl.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

namespace {
std::vector<SignOut::Step>& table() {
    static std::vector<SignOut::Step> steps = SignOut::defaults();
    return steps;
}

QCoro::Task<> removeCredentials(Providers&, QString) {
    CustomSharedPreference preference;
    QStringList kept;
    for (const QString& key : {CustomSharedPreference::identityKey, CustomSharedPreference::credentialKey,
                               CustomSharedPreference::userIdKey})
        if (!co_await preference.removeKeyNow(key))
            kept << key;
    SessionKeyPair::clear();
    if (!kept.isEmpty())
        throw std::runtime_error(("not removed: " + kept.join(QStringLiteral(", "))).toStdString());
}

QCoro::Task<> stopHeartbeat(Providers& providers, QString) {
    if (auto* session = providers.existing<SessionDurationProvider>())
        session->stopHeartbeat();
    co_return;
}

QCoro::Task<> dropUniversityList(Providers& providers, QString identity) {
    if (identity.isEmpty())
        co_return;
    ResponseCache* cache = providers.get<SearchItemProvider>()->responseCache;
    if (cache)
        cache->remove(UniversityService::cacheKey(identity));
}

// Answers of every request are kept there: the user's favourites, lists and recommendations.
QCoro::Task<> emptyResponseCache(Providers& providers, QString) {
    ResponseCache* cache = providers.get<SearchItemProvider>()->responseCache;
    if (cache && !cache->clear())
        throw std::runtime_error("some cached answers could not be removed");
    co_return;
}

// The statistics' exported lists hold the institution's users and their e-mail addresses.
QCoro::Task<> emptyExports(Providers&, QString) {
    const QString folder = AppPaths::exportsDir();
    if (!folder.isEmpty() && !PrivateFiles::emptyFolder(folder))
        throw std::runtime_error("some exported lists could not be removed");
    co_return;
}

template <class T> SignOut::Step emptyBox(const char* name) {
    return {QString::fromLatin1(name), [name](Providers&, QString) -> QCoro::Task<> {
                StorePump::install();
                // Opening a box that is open (the profile box after the loading sequence) answers it.
                vorn::Pending<std::shared_ptr<vorn::BoxImpl<T>>> opening = vorn::Vorn().openBoxAsync<T>(name);
                const auto box = co_await opening;
                // The clear follows the box's pending writes, and the close the clear: a write under
                // way reaches the file whole before it is emptied. The box is let go of even when
                // it could not be emptied.
                std::exception_ptr failure;
                try {
                    vorn::Pending<std::size_t> clearing = box->clearAsync();
                    co_await clearing;
                } catch (...) {
                    failure = std::current_exception();
                }
                vorn::Pending<void> closing = box->closeAsync();
                co_await closing;
                if (failure)
                    std::rethrow_exception(failure);
            }};
}

template <class Holder> void forget(Providers& providers) {
    if (Holder* holder = providers.existing<Holder>())
        holder->forgetUser();
}
} // namespace

std::vector<SignOut::Step> SignOut::defaults() {
    return {
        {QStringLiteral("credentials"), removeCredentials},
        {QStringLiteral("heartbeat"), stopHeartbeat},
        {QStringLiteral("universityList"), dropUniversityList},
        {QStringLiteral("responseCache"), emptyResponseCache},
        {QStringLiteral("exports"), emptyExports},
        emptyBox<BookInfo>("bookshelfDatabase"),
        emptyBox<SummaryInfo>("tamsel_summaries"),
        emptyBox<ProfileInfoModel>("profileDatabase"),
        {QStringLiteral("holders"),
         [](Providers& providers, QString) -> QCoro::Task<> {
             forgetUserInHolders(providers);
             co_return;
         }},
    };
}

const QStringList& SignOut::boxNames() {
    static const QStringList names{QStringLiteral("bookshelfDatabase"), QStringLiteral("tamsel_summaries"),
                                   QStringLiteral("profileDatabase")};
    return names;
}

void SignOut::forgetUserInHolders(Providers& providers) {
    forget<LoginProvider>(providers);
    forget<UserDataProvider>(providers);
    forget<HomeProvider>(providers);
    forget<AnalyticsProvider>(providers);
    forget<TopPicksProvider>(providers);
    forget<RecommendationProvider>(providers);
    forget<SearchItemProvider>(providers);
    forget<FavoriteItemProvider>(providers);
    forget<RatingsProvider>(providers);
    forget<DownloadItemProvider>(providers);
    forget<ReadingListProvider>(providers);
    forget<SessionDurationProvider>(providers);
    forget<SummaryProvider>(providers);
}

const std::vector<SignOut::Step>& SignOut::current() {
    return table();
}

void SignOut::replace(std::vector<Step> steps) {
    table() = std::move(steps);
}

void SignOut::reset() {
    table() = defaults();
}

QCoro::Task<QStringList> SignOut::run(Providers& providers) {
    // The session ends before the first step suspends: a download or a summary that comes back
    // while a box is being emptied must find it ended, or it would store the user's record again.
    SessionKeyPair::end();
    QString identity;
    try {
        CustomSharedPreference preference;
        identity = (co_await preference.getSPValue(CustomSharedPreference::identityKey)).value_or(QString());
    } catch (const std::exception& error) {
        qCDebug(lcAccounts) << "sign-out: the stored identity cannot be read:" << error.what();
    }
    QPointer<Providers> alive(&providers);
    QStringList failed;
    // A copy: a step must not change the table under the loop.
    const std::vector<Step> steps = current();
    for (const Step& step : steps) {
        if (!alive) // the frame is gone (end of the run)
            co_return failed;
        try {
            co_await step.run(providers, identity);
        } catch (const std::exception& error) {
            failed << step.name;
            qCDebug(lcAccounts).noquote()
                << "sign-out step " + step.name + " failed: " + QString::fromUtf8(error.what());
        } catch (...) {
            failed << step.name;
            qCDebug(lcAccounts).noquote() << "sign-out step " + step.name + " failed";
        }
    }
    qCDebug(lcAccounts) << "signed out" << (failed.isEmpty() ? "" : "with failed steps:") << failed;
    co_return failed;
}
