/*
 * Reads and writes the document file's size and address. As in Main, the recommendation variant
 * reads "filesize" leniently and other variants read it through JsonFields::integer; "url" is read
 * the same way under every variant.
 */
#include "Model/Original.h"

#include "Model/LenientInteger.h"

namespace Model {

Original Original::fromJson(const Json& json, PartVariant variant) {
    JsonFields::requireObject(json);
    Original result;
    if (variant == PartVariant::Recommendation) {
        const auto member = json.find("filesize");
        // A missing or unreadable value leaves the size empty instead of failing.
        if (member != json.end()) {
            result.filesize = lenientInteger(*member);
        }
    } else {
        result.filesize = JsonFields::integer(json, "filesize");
    }
    result.url = JsonFields::text(json, "url");
    return result;
}

Json Original::toJson() const {
    Json json = JsonFields::newObject(2);
    JsonFields::put(json, "filesize", filesize);
    JsonFields::put(json, "url", url);
    return json;
}

} // namespace Model
