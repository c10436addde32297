#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Posts a review (a commenting annotation) of a catalogue item.
class ReviewService {
public:
    // The answer whatever its status (a rejected one also shows the generic toast); nothing on an error.
    QCoro::Task<std::optional<BackendReply>> giveReview(QObject* context, qint64 itemId, QString credential,
                                                        QString identity, QString text);
    static QByteArray body(qint64 itemId, const QString& text);
};
