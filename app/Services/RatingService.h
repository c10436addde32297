#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Posts a rating (an assessing annotation, 1 to 5 stars) of a catalogue item.
class RatingService {
public:
    // The answer whatever its status (a rejected one also shows the generic toast); nothing on an error.
    QCoro::Task<std::optional<BackendReply>> giveRating(QObject* context, qint64 itemId, QString credential,
                                                        QString identity, QString rating);
    static QByteArray body(qint64 itemId, const QString& rating);
};
