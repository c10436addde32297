#include "ReadingListProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/BackendFrame.h"
#include "Services/GetUserReadingListService.h"
#include "Services/PostReadingListService.h"
#include "Services/SelectedReadingListServices.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QScopeGuard>

ReadingListProvider::ReadingListProvider(Providers* providers) : QObject(providers) {}

namespace {
inline constexpr TextPair addedSuccessfully{"Added successfully", "Ajouté avec succès"};
} // namespace

void ReadingListProvider::setLoader(bool value) {
    loader = value;
    Q_EMIT notified();
}

int ReadingListProvider::titlesListLength() const {
    if (!_geUserReadingListModel || !_geUserReadingListModel->oSetting)
        return 0;
    return int(_geUserReadingListModel->oSetting->categoryCount());
}

QString ReadingListProvider::getTitlesList(int index) const {
    if (index < 0 || index >= titlesListLength())
        return QString();
    try {
        return QString::fromStdString(_geUserReadingListModel->oSetting->categoryName(std::size_t(index)));
    } catch (const std::exception&) {
        return QString();
    }
}

QCoro::Task<> ReadingListProvider::getReadingListData() {
    QPointer<ReadingListProvider> self(this);
    try {
        const QString identity =
            co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
        const QString credential =
            co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
        if (!self)
            co_return;
        co_await getUserReadingList(credential, identity);
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote() << "reading lists not loaded:" << BackendFrame::describe(error);
    }
    if (self)
        Q_EMIT notified();
}

QCoro::Task<bool> ReadingListProvider::addToReadingList(qint64 itemId, QString listName) {
    std::vector<qint64> ids(1, itemId);
    co_return co_await postList(std::move(ids), listName, false);
}

QCoro::Task<bool> ReadingListProvider::createReadingList(std::vector<qint64> itemIds, QString listName) {
    co_return co_await postList(std::move(itemIds), listName, true);
}

QCoro::Task<bool> ReadingListProvider::postList(std::vector<qint64> itemIds, QString listName, bool reload) {
    QPointer<ReadingListProvider> self(this);
    setLoader(true);
    const auto done = qScopeGuard([this, self] {
        if (self)
            setLoader(false);
    });
    bool taken = false;
    bool refused = false;
    try {
        const QString identity =
            co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
        const QString credential =
            co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
        if (!self)
            co_return false;
        std::vector<nlohmann::ordered_json> targets;
        for (qint64 id : itemIds)
            targets.push_back(nlohmann::ordered_json{{"value_resource_id", id}});
        const Outcome<BackendReply> outcome =
            co_await sendReadingList(std::move(targets), credential, identity, listName);
        taken = outcome.hasValue();
        refused = outcome.isRejected(); // the refusal has shown its own text
        if (taken && reload && self)
            co_await getReadingListData();
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote() << "reading-list entry not sent:" << BackendFrame::describe(error);
    }
    if (taken)
        NoticeChannel::post(addedSuccessfully.text());
    else if (!refused)
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return taken;
}

QCoro::Task<Outcome<Model::GeUserReadingListModel>>
ReadingListProvider::getUserReadingList(QString credential, QString identity) {
    GetUserReadingListService service;
    co_return co_await HolderRequest::keep(
        this, service.getUserReadingList(credential, identity),
        [this](const Model::GeUserReadingListModel& model) { _geUserReadingListModel = model; });
}

QCoro::Task<Outcome<std::vector<Model::SelectedReadingListModel>>>
ReadingListProvider::getSelectedReadingList(QString title, QString credential, QString identity,
                                            QString ownerId) {
    SelectedReadingListServices service;
    Outcome<std::vector<Model::SelectedReadingListModel>> outcome = co_await HolderRequest::keep(
        this, service.getReadingListData(title, credential, identity, ownerId),
        [this](const std::vector<Model::SelectedReadingListModel>& list) { selectedReadingList = list; });
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> ReadingListProvider::deleteReadingListData(QString title, QString userId) {
    SelectedReadingListServices service;
    Outcome<BackendReply> outcome = co_await service.deleteReadingListData(title, userId);
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>>
ReadingListProvider::sendReadingList(std::vector<nlohmann::ordered_json> targets, QString credential,
                                     QString identity, QString title) {
    PostReadingListService service;
    Outcome<BackendReply> outcome = co_await service.createReadingList(targets, credential, identity, title);
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

void ReadingListProvider::forgetUser() {
    _geUserReadingListModel.reset();
    selectedReadingList.reset();
    Q_EMIT notified();
}
