#pragma once

#include "CompactUserListPage.h"

// The compact list of the users who signed in during the period, with its export.
class LoggedInUsersComponent : public CompactUserListPage {
    Q_OBJECT
public:
    explicit LoggedInUsersComponent(QWidget* parent = nullptr)
        : CompactUserListPage(StatisticsExport::List::LoggedInUsers, parent) {}
};
