#include "DownloadItemProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/DeleteBookShelfItemServices.h"
#include "Services/DownloadItemService.h"
#include "UserDataProvider.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/NoticeChannel.h"

#include <QPointer>

#include <stdexcept>

DownloadItemProvider::DownloadItemProvider(Providers* providers)
    : QObject(providers), m_providers(providers) {}

QCoro::Task<> DownloadItemProvider::getDownloadItem() {
    QPointer<DownloadItemProvider> self(this);
    const auto& user = m_providers->get<UserDataProvider>()->userDataModel;
    if (!user || !user->oId)
        throw std::runtime_error("no user record for the downloads list");
    const QString owner = QString::number(*user->oId);
    CustomSharedPreference preference;
    const QString identity =
        (co_await preference.getSPValue(CustomSharedPreference::identityKey)).value_or(QString());
    const QString credential =
        (co_await preference.getSPValue(CustomSharedPreference::credentialKey)).value_or(QString());
    if (!self)
        co_return;
    co_await getDownloadedItems(credential, identity, 1, owner);
    if (self)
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

QCoro::Task<Outcome<std::vector<Model::DownloadDataModel>>>
DownloadItemProvider::getDownloadedItems(QString credential, QString identity, int page, QString userId) {
    DownloadItemService service;
    co_return co_await HolderRequest::keep(this,
                                           service.getDownloadedItems(credential, identity, page, userId),
                                           [this, page](const std::vector<Model::DownloadDataModel>& list) {
                                               if (page > 1)
                                                   setDownloadMoreItems(list);
                                               else
                                                   setDownloadItem(list);
                                           });
}

QCoro::Task<Outcome<BackendReply>>
DownloadItemProvider::deleteBookShelfItem(QString downloadId, QString credential, QString identity) {
    DeleteBookShelfItemServices service;
    Outcome<BackendReply> outcome = co_await service.deleteItem(downloadId, credential, identity);
    if (outcome)
        NoticeChannel::post(QStringLiteral("Book successfully removed"));
    else if (outcome.isRejected())
        NoticeChannel::post(QStringLiteral("No Response from Server"));
    co_return outcome;
}

void DownloadItemProvider::forgetUser() {
    downloadItems.clear();
    bookCount = 0;
    articleCount = 0;
    Q_EMIT notified();
}
