#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <vector>

// Creates a reading list, or adds items to one: one describing annotation naming the list.
class PostReadingListService {
public:
    // The answer of a 200, so that callers confirm only a real success; a rejected status or a
    // failure otherwise.
    QCoro::Task<Outcome<BackendReply>> createReadingList(std::vector<nlohmann::ordered_json> targets,
                                                         KeyPair keys, QString title);
    static QByteArray body(const std::vector<nlohmann::ordered_json>& targets, const QString& title);
};
