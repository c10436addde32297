#pragma once

#include "Model/DownloadDataModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

// One page (25 entries, newest first) of the user's downloads.
class DownloadItemService {
public:
    // page counts from 1: page 1 replaces the bookshelf list, later pages are appended (by the
    // holder that asked).
    QCoro::Task<Outcome<std::vector<Model::DownloadDataModel>>> getDownloadedItems(KeyPair keys, int page,
                                                                                   QString userId);
};
