#pragma once

#include <QString>

#include <optional>

class QWidget;

// The signed-in user as the usage events name it: the id ("o:id" as decimal text) for the user
// tag and the "USER_ID_2" digest of the e-mail. Nothing while no user record is loaded: the
// events of the compact screens are then not logged.
struct UsageEventUser {
    QString id;
    QString hash;

    static std::optional<UsageEventUser> of(const QWidget* context);
};
