#pragma once

#include "UserDataModel.h"

// The user part of the registration answer: the same fields, read and written the same way, as
// the account record.
using SignUpUserData = UserDataModel;
