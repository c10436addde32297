#pragma once

#include "Model/SelectedReadingListModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The entries of one reading list, and the deletion of a list.
class SelectedReadingListServices {
public:
    QCoro::Task<std::optional<std::vector<Model::SelectedReadingListModel>>>
    getReadingListData(QString title, QObject* context, QString credential, QString identity,
                       QString ownerId);
    QCoro::Task<> deleteReadingListData(QString title, QObject* context, QString userId);
};
