#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Posts a rating (an assessing annotation, 1 to 5 stars) of a catalogue item.
class RatingService {
public:
    // The answer whatever its status; a failure when the request fails.
    QCoro::Task<Outcome<BackendReply>> giveRating(qint64 itemId, KeyPair keys, QString rating);
    static QByteArray body(qint64 itemId, const QString& rating);
};
