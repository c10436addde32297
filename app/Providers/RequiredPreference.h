#pragma once

#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Stored values that a holder's request cannot do without, read here so that the services are
// handed them.
class RequiredPreference {
public:
    // The session's user id; one never stored throws a BackendError naming its key (never a value).
    static QCoro::Task<QString> userId();
    // The session's key pair; a part never stored throws the same way.
    static QCoro::Task<KeyPair> keyPair();
};
