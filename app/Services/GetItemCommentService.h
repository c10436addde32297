#pragma once

#include "Model/GetItemCommentModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// The reviews (commenting annotations) of one catalogue item.
class GetItemCommentService {
public:
    QCoro::Task<std::optional<std::vector<Model::GetItemCommentModel>>>
    getItemComment(QObject* context, QString itemId, QString credential, QString identity);
};
