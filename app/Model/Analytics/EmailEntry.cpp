/*
 * Reads and writes one user-id and e-mail pair, either from a single object member or from an
 * object holding exactly that one member.
 */
#include "EmailEntry.h"

namespace Model {

EmailEntry EmailEntry::fromMember(const std::string& name, const Json& value) {
    if (!value.is_string())
        JsonFields::failKind("<user id>", "string", value);
    return EmailEntry{name, value.get<std::string>()};
}

EmailEntry EmailEntry::fromJson(const Json& json) {
    const Json& object = JsonFields::requireObject(json);
    if (object.size() != 1)
        throw ModelError("expected an object with one member, got " + std::to_string(object.size()));
    return fromMember(object.begin().key(), object.begin().value());
}

Json EmailEntry::toJson() const {
    Json out = JsonFields::newObject(1);
    JsonFields::append(out, id, email);
    return out;
}

} // namespace Model
