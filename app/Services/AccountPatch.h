#pragma once

#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

// The PATCH of "users/me" shared by the e-mail, verification-code and password changes; only the
// status reaches the debug log.
class AccountPatch {
public:
    // The decoded answer of a 200; a rejected status or a failure otherwise (logged under the
    // service's name).
    static QCoro::Task<Outcome<nlohmann::ordered_json>> send(KeyPair keys, nlohmann::ordered_json body,
                                                             QString serviceName);
};
