#include "TopPicksProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Services/TopPicksService.h"
#include "Utils/CustomSharedPreference.h"

#include <QPointer>

TopPicksProvider::TopPicksProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()) {}

QCoro::Task<Outcome<std::vector<Model::TopPicksModel>>> TopPicksProvider::getTopPickBooks() {
    QPointer<TopPicksProvider> self(this);
    TopPicksService service;
    service.cache = responseCache;
    const QString identity = co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
    const QString credential =
        co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
    if (!self)
        co_return Outcome<std::vector<Model::TopPicksModel>>::failed(QStringLiteral("the holder is gone"));
    auto pending =
        HolderRequest::keep(this, service.getTopPickBooks(credential, identity),
                            [this](const std::vector<Model::TopPicksModel>& list) { topPicksModel(list); });
    co_return co_await std::move(pending);
}

void TopPicksProvider::forgetUser() {
    _topPicksModel.reset();
    Q_EMIT notified();
}
