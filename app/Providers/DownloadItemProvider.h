#pragma once

#include "Model/DownloadDataModel.h"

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

private:
    Providers* m_providers;
    void count(const std::vector<Model::DownloadDataModel>& list);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
