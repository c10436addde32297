#pragma once

#include "Model/GeUserReadingListModel.h"
#include "Model/SelectedReadingListModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"

#include <optional>
#include <vector>

#include <QObject>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class Providers;

class ReadingListProvider : public QObject {
    Q_OBJECT
public:
    explicit ReadingListProvider(Providers* providers);

    // Written by the reading-list requests without notifying.
    std::optional<Model::GeUserReadingListModel> _geUserReadingListModel;
    std::optional<std::vector<Model::SelectedReadingListModel>> selectedReadingList;
    // Set while an item is being added to a list.
    bool loader = false;
    void setLoader(bool value);

    // The number of the user's reading-list names, and the name at a position (empty outside
    // the list or for a name that is not text).
    int titlesListLength() const;
    QString getTitlesList(int index) const;
    // Reloads the names with the stored key pair and notifies; a failure leaves them as they were.
    // Never raises.
    QCoro::Task<> getReadingListData();
    // Adds an item to the named list with the stored key pair, the loader set meanwhile;
    // "Added successfully" only when the backend took it. True then. Never raises.
    QCoro::Task<bool> addToReadingList(qint64 itemId, QString listName);
    // Creates a reading list of the items with the stored key pair, the loader set meanwhile, then
    // reloads the names; "Added successfully" only when the backend took it. True then.
    QCoro::Task<bool> createReadingList(std::vector<qint64> itemIds, QString listName);

    // The list-names request: a model replaces _geUserReadingListModel without notifying.
    QCoro::Task<Outcome<Model::GeUserReadingListModel>> getUserReadingList(QString credential,
                                                                           QString identity);
    // The entries request of one list: a list replaces selectedReadingList without notifying; a
    // rejected status posts the generic failure text.
    QCoro::Task<Outcome<std::vector<Model::SelectedReadingListModel>>>
    getSelectedReadingList(QString title, QString credential, QString identity, QString ownerId);
    // The deletion of a list; a rejected status posts the generic failure text.
    QCoro::Task<Outcome<BackendReply>> deleteReadingListData(QString title, QString userId);
    // The creation request (one annotation naming the list, one target per item); a rejected
    // status posts the generic failure text.
    QCoro::Task<Outcome<BackendReply>> sendReadingList(std::vector<nlohmann::ordered_json> targets,
                                                       QString credential, QString identity, QString title);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

private:
    QCoro::Task<bool> postList(std::vector<qint64> itemIds, QString listName, bool reload);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
