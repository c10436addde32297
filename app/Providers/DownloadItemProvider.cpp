#include "DownloadItemProvider.h"

#include "Providers.h"
#include "Services/DownloadItemService.h"
#include "UserDataProvider.h"
#include "Utils/CustomSharedPreference.h"

#include <QPointer>

#include <stdexcept>

DownloadItemProvider::DownloadItemProvider(Providers* providers)
    : QObject(providers), m_providers(providers) {}

QCoro::Task<> DownloadItemProvider::getDownloadItem() {
    const auto& user = m_providers->get<UserDataProvider>()->userDataModel;
    if (!user || !user->oId)
        throw std::runtime_error("no user record for the downloads list");
    const QString owner = QString::number(*user->oId);
    CustomSharedPreference preference;
    const QString identity =
        (co_await preference.getSPValue(CustomSharedPreference::identityKey)).value_or(QString());
    const QString credential =
        (co_await preference.getSPValue(CustomSharedPreference::credentialKey)).value_or(QString());
    QPointer<DownloadItemProvider> self(this);
    DownloadItemService service;
    auto list = co_await service.getDownloadedItems(nullptr, credential, identity, 1, owner);
    if (!self)
        co_return;
    if (list)
        setDownloadItem(std::move(*list));
    Q_EMIT notified();
}

namespace {
enum class Kind { Book, Article, Neither };

Kind kindOf(const Model::DownloadDataModel& entry) {
    if (!entry.oResource || !entry.oResource->tamselPublicationType ||
        entry.oResource->tamselPublicationType->empty())
        return Kind::Article;
    const std::optional<std::string> type = entry.oResource->publicationType();
    if (type == "book")
        return Kind::Book;
    if (type == "article")
        return Kind::Article;
    return Kind::Neither;
}
} // namespace

void DownloadItemProvider::count(const std::vector<Model::DownloadDataModel>& list) {
    for (const Model::DownloadDataModel& entry : list) {
        const Kind kind = kindOf(entry);
        if (kind == Kind::Book)
            ++bookCount;
        else if (kind == Kind::Article)
            ++articleCount;
    }
}

void DownloadItemProvider::setDownloadItem(std::vector<Model::DownloadDataModel> list) {
    downloadItems = std::move(list);
    bookCount = 0;
    articleCount = 0;
    count(downloadItems);
}

void DownloadItemProvider::setDownloadMoreItems(std::vector<Model::DownloadDataModel> list) {
    count(list);
    downloadItems.insert(downloadItems.end(), std::make_move_iterator(list.begin()),
                         std::make_move_iterator(list.end()));
}
