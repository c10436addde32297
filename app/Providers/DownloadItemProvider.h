#pragma once

#include "Model/DownloadDataModel.h"

#include <vector>

#include <QObject>

class Providers;

class DownloadItemProvider : public QObject {
    Q_OBJECT
public:
    explicit DownloadItemProvider(Providers* providers);

    std::vector<Model::DownloadDataModel> downloadItems; // newest first, further pages behind
    int bookCount = 0;
    int articleCount = 0;

    // Called by the downloads request: the first page replaces, later pages append. Neither notifies.
    void setDownloadItem(std::vector<Model::DownloadDataModel> list);
    void setDownloadMoreItems(std::vector<Model::DownloadDataModel> list);

private:
    void count(const std::vector<Model::DownloadDataModel>& list);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
