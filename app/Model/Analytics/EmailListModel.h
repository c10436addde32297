#pragma once

#include "EmailEntry.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Model {

// The group's users in the order of the answer's members, with an index by user id (a later entry
// with the same id replaces an earlier one in the index).
struct EmailListModel {
    std::vector<EmailEntry> entries;
    std::unordered_map<std::string, std::size_t> idIndex; // id -> position in entries

    explicit EmailListModel(std::vector<EmailEntry> list = {});
    static EmailListModel fromJson(const Json& json);
    Json toJson() const;

    // The entry the index holds for the id (the last of that id), or nothing.
    const EmailEntry* byId(const std::string& id) const;
    // The first entry of that id in the list's order, or nothing.
    const EmailEntry* byIdFirst(const std::string& id) const;
};

} // namespace Model
