#pragma once

#include "Model/JsonFields.h"

#include <cstdint>
#include <optional>

namespace Model {

// Lenient integer reading, shared by the recommendation records and their media sizes: a JSON
// integer as it is; a text holding an integer literal (surrounding white space, one sign, "0x" for
// hexadecimal); nothing for anything else or for a number beyond the 64-bit range. Never fails.
std::optional<std::int64_t> lenientInteger(const Json& value);

} // namespace Model
