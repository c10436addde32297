#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Model {

// A file size as the item lists show it.
namespace FileSize {

// Bytes in megabytes (1,048,576 bytes each) with one decimal, halves rounded away from zero;
// "0.1" when the size is missing.
std::string megabytesText(const std::optional<std::int64_t>& bytes);

} // namespace FileSize
} // namespace Model
