#pragma once

#include "Model/DownloadDataModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// One page (25 entries, newest first) of the user's downloads.
class DownloadItemService {
public:
    // page counts from 1: page 1 replaces the bookshelf list, later pages are appended.
    QCoro::Task<std::optional<std::vector<Model::DownloadDataModel>>>
    getDownloadedItems(QObject* context, QString credential, QString identity, int page, QString userId);
};
