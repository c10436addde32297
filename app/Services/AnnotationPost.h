#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The post shared by reviews and ratings: the annotation body to the backend, the answer's status
// and body to the debug log, the generic toast on a rejected status.
class AnnotationPost {
public:
    static QCoro::Task<std::optional<BackendReply>>
    send(QObject* context, QString credential, QString identity, QByteArray body, QString exceptionLine);
};
