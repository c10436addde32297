#pragma once

#include "Model/GeUserReadingListModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The names of the user's reading lists, from the account's settings.
class GetUserReadingListService {
public:
    QCoro::Task<Outcome<Model::GeUserReadingListModel>> getUserReadingList(KeyPair keys);
};
