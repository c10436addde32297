/*
 * Builds the group's user list from an answer object, one entry per member in its order, and
 * indexes the entries by id so that byId looks up in constant time while byIdFirst scans the list.
 */
#include "EmailListModel.h"

namespace Model {

EmailListModel::EmailListModel(std::vector<EmailEntry> list) : entries(std::move(list)) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        idIndex[entries[i].id] = i;
}

EmailListModel EmailListModel::fromJson(const Json& json) {
    const Json& object = JsonFields::requireObject(json);
    std::vector<EmailEntry> list;
    list.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        list.push_back(EmailEntry::fromMember(it.key(), it.value()));
    return EmailListModel(std::move(list));
}

Json EmailListModel::toJson() const {
    Json out = Json::object();
    for (const EmailEntry& entry : entries)
        out[entry.id] = entry.email;
    return out;
}

const EmailEntry* EmailListModel::byId(const std::string& id) const {
    const auto it = idIndex.find(id);
    return it == idIndex.end() ? nullptr : &entries[it->second];
}

const EmailEntry* EmailListModel::byIdFirst(const std::string& id) const {
    for (const EmailEntry& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace Model
