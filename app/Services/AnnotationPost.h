#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The post shared by reviews and ratings: the annotation body to the backend, the answer's status
// and body to the debug log.
class AnnotationPost {
public:
    // The answer whatever its status; a failure when the request fails.
    static QCoro::Task<Outcome<BackendReply>> send(KeyPair keys, QByteArray body, QString exceptionLine);
};
