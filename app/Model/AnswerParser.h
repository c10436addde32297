#pragma once

#include "Model/JsonFields.h"

#include <string_view>
#include <vector>

namespace Model {

// Turns the text of a backend answer into JSON and into lists of records.
namespace AnswerParser {

// Deepest nesting of arrays and objects accepted in an answer. Records go a few levels deep;
// the limit keeps hostile answers from exhausting the stack in the recursive JSON routines.
inline constexpr int maxDepth = 128;

// Decodes the text; fails with a ModelError on text that is not valid JSON (invalid UTF-8
// included) and on nesting deeper than maxDepth. The error names the kind of fault and its byte
// position, never the text around it.
Json parse(std::string_view text);

// A list answer: the text must hold a JSON array whose elements are all JSON objects, each read
// by T::fromJson(element, args...). One bad element fails the whole list.
template <class T, class... Args> std::vector<T> parseList(std::string_view text, Args&&... args) {
    const Json answer = parse(text);
    if (!answer.is_array()) {
        throw ModelError("expected a JSON array at the top level, got " + JsonFields::kindName(answer));
    }
    return JsonFields::elements<T>(answer, "", std::forward<Args>(args)...);
}

} // namespace AnswerParser
} // namespace Model
