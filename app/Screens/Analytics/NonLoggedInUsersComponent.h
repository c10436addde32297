#pragma once

#include "CompactUserListPage.h"

// The compact list of the group's users who did not sign in during the period, with its export.
class NonLoggedInUsersComponent : public CompactUserListPage {
    Q_OBJECT
public:
    explicit NonLoggedInUsersComponent(QWidget* parent = nullptr)
        : CompactUserListPage(StatisticsExport::List::NonLoggedInUsers, parent) {}
};
