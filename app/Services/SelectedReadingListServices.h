#pragma once

#include "BackendReply.h"
#include "Model/SelectedReadingListModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

// The entries of one reading list, and the deletion of a list.
class SelectedReadingListServices {
public:
    QCoro::Task<Outcome<std::vector<Model::SelectedReadingListModel>>>
    getReadingListData(QString title, KeyPair keys, QString ownerId);
    // The answer of a 200; a rejected status or a failure otherwise.
    QCoro::Task<Outcome<BackendReply>> deleteReadingListData(QString title, QString userId);
};
