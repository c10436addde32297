/*
 * Reads and writes the download state: three plain fields, plus an "expire" part that Expire reads
 * and writes itself through part and putPart. Keys keep the same order in both directions.
 */
#include "Model/OModuleAccessDownload.h"

namespace Model {

OModuleAccessDownload OModuleAccessDownload::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    OModuleAccessDownload result;
    result.available = JsonFields::boolean(json, "available");
    result.status = JsonFields::text(json, "status");
    result.url = JsonFields::text(json, "url");
    result.expire = JsonFields::part<Expire>(json, "expire");
    return result;
}

Json OModuleAccessDownload::toJson() const {
    Json json = JsonFields::newObject(4);
    JsonFields::put(json, "available", available);
    JsonFields::put(json, "status", status);
    JsonFields::put(json, "url", url);
    JsonFields::putPart(json, "expire", expire);
    return json;
}

} // namespace Model
