#pragma once

#include "EmailEntry.h"
#include "EmailListModel.h"
#include "LoggedInUserSessionModel.h"

#include <vector>

namespace Model {

// The group's users without a login session in the period.
struct UserComparisonResult {
    std::vector<EmailEntry> nonLoggedInUsers;

    // Every entry of the group list, in its order, whose id is not a key of the sessions map
    // (none when the map is absent). Users with a session outside the group play no part.
    static UserComparisonResult compareUsers(const EmailListModel& emailList,
                                             const LoggedInUserSessionModel* sessions);
};

} // namespace Model
