#pragma once

#include "Model/JsonFields.h"
#include "Model/ModelError.h"

#include <QByteArray>
#include <QString>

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

} // namespace ModelTestSupport
