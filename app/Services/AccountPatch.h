#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

// The PATCH of "users/me" shared by the e-mail, verification-code and password changes: a rejected
// status shows the two-language text with the status code; only the status reaches the debug log.
class AccountPatch {
public:
    // The decoded answer of a 200; nothing otherwise (errors are logged under the service's name).
    static QCoro::Task<std::optional<nlohmann::ordered_json>> send(QObject* context, QString credential,
                                                                   QString identity,
                                                                   nlohmann::ordered_json body,
                                                                   QString serviceName);
};
