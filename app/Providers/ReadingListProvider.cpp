#include "ReadingListProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/GetUserReadingListService.h"
#include "Services/PostReadingListService.h"
#include "Services/SelectedReadingListServices.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

ReadingListProvider::ReadingListProvider(Providers* providers) : QObject(providers) {}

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
