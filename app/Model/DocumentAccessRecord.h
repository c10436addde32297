#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// The answer of the document access lookup: where the reader loads a document from.
struct DocumentAccessRecord {
    std::optional<std::string> status{};     // "status": not evaluated
    std::optional<std::string> deprecated{}; // "deprecated": not evaluated
    std::optional<std::string> location{};   // "location": the address of the document

    static DocumentAccessRecord fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
