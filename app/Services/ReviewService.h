#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Posts a review (a commenting annotation) of a catalogue item.
class ReviewService {
public:
    // The answer whatever its status; a failure when the request fails.
    QCoro::Task<Outcome<BackendReply>> giveReview(qint64 itemId, KeyPair keys, QString text);
    static QByteArray body(qint64 itemId, const QString& text);
};
