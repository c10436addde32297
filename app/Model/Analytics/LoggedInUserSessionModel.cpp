/*
 * Turns the session answer object into ordered id and e-mail pairs and back, and answers whether
 * an id has a session by scanning the pairs.
 */
#include "LoggedInUserSessionModel.h"

#include <algorithm>

namespace Model {

LoggedInUserSessionModel LoggedInUserSessionModel::fromJson(const Json& json) {
    const Json& object = JsonFields::requireObject(json);
    LoggedInUserSessionModel model;
    model.loggedInUsers.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Json& value = it.value();
        model.loggedInUsers.emplace_back(it.key(),
                                         value.is_string() ? value.get<std::string>() : value.dump());
    }
    return model;
}

Json LoggedInUserSessionModel::toJson() const {
    Json out = Json::object();
    for (const auto& [id, email] : loggedInUsers)
        out[id] = email;
    return out;
}

bool LoggedInUserSessionModel::contains(const std::string& id) const {
    return std::any_of(loggedInUsers.begin(), loggedInUsers.end(),
                       [&id](const auto& user) { return user.first == id; });
}

} // namespace Model
