#pragma once

#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// Creates a reading list, or adds items to one: one describing annotation naming the list.
class PostReadingListService {
public:
    // True only when the backend answered 200, so that callers confirm only a real success.
    QCoro::Task<bool> createReadingList(std::vector<nlohmann::ordered_json> targets, QObject* context,
                                        QString credential, QString identity, QString title);
    static QByteArray body(const std::vector<nlohmann::ordered_json>& targets, const QString& title);
};
