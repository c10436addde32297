#pragma once

#include "Model/Analytics/EmailListModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The users of the signed-in user's group ("groups-user-count/<user id>"): their e-mails by user
// id, and the group's user count from the header "omeka-s-total-results".
class GroupUsersEmailServices {
public:
    struct GroupUsers {
        Model::EmailListModel users;
        // Nothing when the header's value is not a whole number (the list still counts).
        std::optional<qint64> total;
    };

    QCoro::Task<Outcome<GroupUsers>> getGroupUsersServices(QString userId);
};
