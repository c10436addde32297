#pragma once

#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Stored values that a holder's request cannot do without, read here so that the services are
// handed them.
class RequiredPreference {
public:
    // A missing value throws a BackendError naming the key (never its value).
    static QCoro::Task<QString> value(QString key);
    // The session's key pair; a part never stored throws the same way.
    static QCoro::Task<KeyPair> keyPair();
};
