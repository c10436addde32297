/*
 * Reads and writes the main file's size, reading "filesize" leniently under the recommendation
 * variant and through JsonFields::integer otherwise.
 */
#include "Model/Main.h"

#include "Model/LenientInteger.h"

namespace Model {

Main Main::fromJson(const Json& json, PartVariant variant) {
    JsonFields::requireObject(json);
    Main result;
    if (variant == PartVariant::Recommendation) {
        const auto member = json.find("filesize");
        // A missing key leaves the size empty, and so does a present value that lenientInteger
        // cannot read.
        if (member != json.end()) {
            result.filesize = lenientInteger(*member);
        }
    } else {
        result.filesize = JsonFields::integer(json, "filesize");
    }
    return result;
}

Json Main::toJson() const {
    Json json = JsonFields::newObject(1);
    JsonFields::put(json, "filesize", filesize);
    return json;
}

} // namespace Model
