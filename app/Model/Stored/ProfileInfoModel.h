#pragma once

#include "store/Record.h"

#include <string>

// The signed-in user kept in the box "profileDatabase" for the offline profile.
class ProfileInfoModel : public vorn::Record {
public:
    std::string displayName;
    std::string email;
    // Opaque slots: always written as empty strings.
    std::string slot2;
    std::string slot3;
    std::string slot4;
    std::string slot5;
};
