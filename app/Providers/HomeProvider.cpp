#include "HomeProvider.h"

#include "Model/Stored/ProfileInfoModel.h"
#include "Providers.h"
#include "UserDataProvider.h"
#include "Utils/Logging.h"
#include "store/VornImpl.h"

namespace {
const char* const kSummaryBox = "tamsel_summaries";
} // namespace

HomeProvider::HomeProvider(Providers* providers) : QObject(providers), m_providers(providers) {}

void HomeProvider::setLoader(bool value) {
    m_loader = value;
    Q_EMIT notified();
}

void HomeProvider::setSelectUserFilterValue(const QString& label) {
    selectUserFilterValue = label;
    Q_EMIT notified();
}

QString HomeProvider::choiceOf(const QString& label) {
    if (label == QLatin1String("Livre") || label == QLatin1String("Book"))
        return QStringLiteral("book");
    if (label == QLatin1String("Article"))
        return QStringLiteral("article");
    return QStringLiteral("all");
}

bool HomeProvider::typeMatches(const QString& publicationType, const QString& choice) {
    return choice == QLatin1String("all") || publicationType.toLower().contains(choice);
}

QCoro::Task<> HomeProvider::addProfileInfo() {
    auto box = vorn::Vorn().openBox<ProfileInfoModel>("profileDatabase");
    if (!box->isEmpty()) {
        qCDebug(lcCollections) << "profile record already stored";
        co_return;
    }
    auto profile = std::make_shared<ProfileInfoModel>();
    profile->displayName = "unknown";
    profile->email = "not found";
    if (const auto& user = m_providers->get<UserDataProvider>()->userDataModel) {
        if (user->oName)
            profile->displayName = *user->oName;
        if (user->oEmail)
            profile->email = *user->oEmail;
    }
    box->add(profile);
    qCDebug(lcCollections) << "profile record stored";
}

QCoro::Task<> HomeProvider::addSingleSummaryDatabase(std::shared_ptr<const SummaryInfo> summary) {
    auto box = vorn::Vorn().openBox<SummaryInfo>(kSummaryBox);
    try {
        // The box itself is asked, not only the list: the list is empty until first loaded.
        bool held = false;
        for (const auto& stored : box->values())
            held = held || (stored && stored->id == summary->id);
        if (held) {
            qCDebug(lcCollections).noquote() << QStringLiteral("This summary is already added into Vorn ") +
                                                    QString::fromStdString(summary->id);
        } else {
            const std::int64_t key = box->add(summary);
            qCDebug(lcCollections).noquote()
                << QStringLiteral("Summary added into Vorn successfully: ") + QString::number(key);
        }
    } catch (...) {
        box->close();
        throw;
    }
    box->close();
    box.reset();
    co_await fetchSummaryDatabaseItems();
}

QCoro::Task<> HomeProvider::fetchSummaryDatabaseItems() {
    try {
        auto box = vorn::Vorn().openBox<SummaryInfo>(kSummaryBox);
        try {
            summaryInfoList = box->values().toList();
        } catch (...) {
            box->close();
            throw;
        }
        box->close();
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("summaries not read: ") + QString::fromUtf8(error.what());
    }
    Q_EMIT notified();
    co_return;
}
