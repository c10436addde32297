/*
 * Declares the review lookup of one item, whose result is the parsed comments, a rejected status
 * or a failure.
 */
#pragma once

#include "Model/GetItemCommentModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

// The reviews (commenting annotations) of one catalogue item.
class GetItemCommentService {
public:
    // itemId is sent as the resource_id query value.
    QCoro::Task<Outcome<std::vector<Model::GetItemCommentModel>>> getItemComment(QString itemId,
                                                                                 KeyPair keys);
};
