#pragma once

#include "Model/GeUserReadingListModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The names of the user's reading lists, from the account's settings.
class GetUserReadingListService {
public:
    QCoro::Task<std::optional<Model::GeUserReadingListModel>>
    getUserReadingList(QObject* context, QString credential, QString identity);
};
