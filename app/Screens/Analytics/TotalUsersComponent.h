#pragma once

#include "CompactUserListPage.h"

// The compact list of the group's users.
class TotalUsersComponent : public CompactUserListPage {
    Q_OBJECT
public:
    explicit TotalUsersComponent(QWidget* parent = nullptr)
        : CompactUserListPage(StatisticsExport::List::TotalUsers, parent) {}
};
