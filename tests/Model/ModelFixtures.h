#pragma once

#include "TestData.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Realistic backend records (tests/data/model/records/), each written with its keys in the record's
// own order and every written key present, so that reading and writing back must give the same
// text. They are handed out as compact JSON text, the form the backend sends.
namespace ModelFixtures {

// One record by its file name: "fullResource", "searchItem", "topPick", "recommendation",
// "favorite", "readingListEntry", "rating", "comment", "download".
inline QByteArray record(const char* name) {
    return QByteArray::fromStdString(
        TestData::json(QStringLiteral("model/records/%1.json").arg(QLatin1String(name))).dump());
}

// An answer of the given records, as a JSON array.
inline QByteArray answer(std::initializer_list<const char*> names) {
    QByteArray list = "[";
    for (const char* name : names)
        list += (list.size() > 1 ? "," : "") + record(name);
    return list + "]";
}

} // namespace ModelFixtures
