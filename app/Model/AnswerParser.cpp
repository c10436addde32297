#include "Model/AnswerParser.h"

#include <string>

namespace Model::AnswerParser {

namespace {

// True when the brackets outside of strings nest deeper than maxDepth. Invalid JSON is left for
// the reader to reject.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                return true;
            }
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

Json parse(std::string_view text) {
    if (nestsTooDeep(text)) {
        throw ModelError("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        throw ModelError(error.what());
    }
}

} // namespace Model::AnswerParser
