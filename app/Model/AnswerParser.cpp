#include "Model/AnswerParser.h"

#include <string>

namespace Model::AnswerParser {

namespace {

// The position (counted from 1) of the first bracket outside of strings that nests deeper than
// maxDepth, or 0. Invalid JSON is left for the reader to reject.
std::size_t tooDeepAt(std::string_view text) {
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
                return i + 1;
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
    return 0;
}

} // namespace

Json parse(std::string_view text) {
    if (const std::size_t at = tooDeepAt(text)) {
        throw ModelError("JSON nests deeper than " + std::to_string(maxDepth) + " levels at byte " +
                         std::to_string(at));
    }
    // The reader's own messages quote the input around the fault, which may hold a credential:
    // only the kind and the position go on.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw ModelError("malformed JSON at byte " + std::to_string(error.byte));
    } catch (const Json::out_of_range&) {
        throw ModelError("JSON number out of range");
    } catch (const Json::exception& error) {
        throw ModelError("unreadable JSON (error " + std::to_string(error.id) + ")");
    }
}

} // namespace Model::AnswerParser
