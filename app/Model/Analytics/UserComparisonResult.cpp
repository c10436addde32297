/*
 * Lists the group's users who have no session by collecting the index positions of the session
 * ids, then keeping every entry at any other position.
 */
#include "UserComparisonResult.h"

#include <unordered_set>

namespace Model {

UserComparisonResult UserComparisonResult::compareUsers(const EmailListModel& emailList,
                                                        const LoggedInUserSessionModel* sessions) {
    // The entries that the index holds for an id with a session.
    std::unordered_set<std::size_t> collected;
    if (sessions) {
        for (const auto& user : sessions->loggedInUsers) {
            const auto it = emailList.idIndex.find(user.first);
            // Only the position the index holds is marked, so an earlier entry sharing that id
            // stays among the non-logged-in users.
            if (it != emailList.idIndex.end())
                collected.insert(it->second);
        }
    }
    UserComparisonResult result;
    for (std::size_t i = 0; i < emailList.entries.size(); ++i)
        if (!collected.count(i))
            result.nonLoggedInUsers.push_back(emailList.entries[i]);
    return result;
}

} // namespace Model
