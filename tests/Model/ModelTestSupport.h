#pragma once

#include "Model/JsonFields.h"
#include "Model/ModelError.h"
#include "TestData.h"

#include <QByteArray>
#include <QString>

#include <string>

// What the table-driven model tests compare: the compact JSON text that a record writes back, or
// "error" when reading failed with the model's error. Any other exception escapes and fails the test.
namespace ModelTestSupport {

inline Model::Json json(const QByteArray& text) {
    return Model::Json::parse(text.toStdString());
}

inline QByteArray text(const Model::Json& value) {
    return QByteArray::fromStdString(value.dump());
}

// Reads the JSON text with the reader and writes the record back.
template <class Read> QByteArray readAndWrite(const QByteArray& input, Read read) {
    try {
        const Model::Json value = json(input);
        return text(read(value).toJson());
    } catch (const Model::ModelError&) {
        return "error";
    }
}

// The same for a list parser: the records written back as a JSON array.
template <class Parse> QByteArray parseAndWrite(const QByteArray& input, Parse parse) {
    try {
        Model::Json array = Model::Json::array();
        for (const auto& record : parse(input.toStdString())) {
            array.push_back(record.toJson());
        }
        return text(array);
    } catch (const Model::ModelError&) {
        return "error";
    }
}

// A golden table (tests/data/model/<name>): a list of rows, each naming itself under "row". A text
// column holds a JSON value, handed on as its compact text, or, under the column's name with "Text"
// appended, text kept byte for byte (text that is not JSON, or whose spelling is the point:
// escapes, exponents, integers beyond 64 bits). "error" stands for a read that fails; a column
// that a row lacks reads as a null text.
inline Model::Json table(const char* name) {
    return TestData::json(QStringLiteral("model/") + QLatin1String(name));
}

inline QByteArray column(const Model::Json& row, const std::string& key) {
    if (row.contains(key + "Text")) {
        return QByteArray::fromStdString(row.at(key + "Text").get<std::string>());
    }
    if (!row.contains(key)) {
        return {};
    }
    const Model::Json& value = row.at(key);
    return value == "error" ? QByteArray("error") : text(value);
}

inline std::string rowName(const Model::Json& row) {
    return row.at("row").get<std::string>();
}

} // namespace ModelTestSupport
