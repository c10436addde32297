#pragma once

#include "store/StoredBytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

// The places of the byte values left in box files, per file, for as long as a record refers to
// them: a compaction moves them with their frames, a clear voids them. Safe to use from any thread.
class ByteLocations {
public:
    static void track(const std::shared_ptr<StoredBytes::Place>& place);
    // Frames of the file moved from the first offset to the second.
    static void relocate(const std::string& path,
                         const std::vector<std::pair<std::int64_t, std::int64_t>>& moves);
    // The file was emptied: none of its places holds its value any longer.
    static void forget(const std::string& path);
    // A copy of the place as it is now.
    static StoredBytes::Place snapshot(const StoredBytes::Place& place);
};

} // namespace vorn
