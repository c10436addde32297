#pragma once

#include "Model/DownloadDataModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"

#include <vector>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

class DownloadItemProvider : public QObject {
    Q_OBJECT
public:
    explicit DownloadItemProvider(Providers* providers);

    std::vector<Model::DownloadDataModel> downloadItems; // newest first, further pages behind
    int bookCount = 0;
    int articleCount = 0;

    // Reloads the first page of the user's downloads, then notifies. Fails without a request when
    // no user record is loaded; a failed request leaves the list as it was.
    QCoro::Task<> getDownloadItem();

    // Called by the downloads request: the first page replaces, later pages append. Neither notifies.
    void setDownloadItem(std::vector<Model::DownloadDataModel> list);
    void setDownloadMoreItems(std::vector<Model::DownloadDataModel> list);

    // One page of the downloads request (page counts from 1): page 1 goes to setDownloadItem,
    // later pages to setDownloadMoreItems; nothing changes on a failure.
    QCoro::Task<Outcome<std::vector<Model::DownloadDataModel>>>
    getDownloadedItems(QString credential, QString identity, int page, QString userId);
    // The server-side deletion of a download; posts "Book successfully removed" when the backend
    // takes it and "No Response from Server" when it refuses (a failed request posts nothing).
    QCoro::Task<Outcome<BackendReply>> deleteBookShelfItem(QString downloadId, QString credential,
                                                           QString identity);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

private:
    Providers* m_providers;
    void count(const std::vector<Model::DownloadDataModel>& list);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
