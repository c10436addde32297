#include "HomeProvider.h"

#include "Model/Stored/ProfileInfoModel.h"
#include "Providers.h"
#include "UserDataProvider.h"
#include "Utils/Logging.h"
#include "store/VornImpl.h"

HomeProvider::HomeProvider(Providers* providers) : QObject(providers), m_providers(providers) {}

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

void HomeProvider::setTopKeyWords() {
    topKeyWords = !topKeyWords;
    emit notified();
}

void HomeProvider::setActiveDays() {
    activeDays = !activeDays;
    emit notified();
}
