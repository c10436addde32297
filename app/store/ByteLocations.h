#pragma once

#include "store/StoredBytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

// The places of the byte values left in box files, per file, for as long as a record refers to
// them: a compaction moves them with their frames, a clear voids them. Safe to use from any thread,
// also while the program ends: the file threads may outlive every other static.
class ByteLocations {
public:
    // A lock on one box file, held until it goes.
    class FileLock {
    public:
        FileLock(FileLock&&) noexcept;
        ~FileLock();

    private:
        friend class ByteLocations;
        struct Held;
        explicit FileLock(std::unique_ptr<Held> held);
        std::unique_ptr<Held> m_held;
    };
    // Held while a file is replaced by its compacted copy and its places are moved; a reader of
    // stored bytes holds the file's shared lock while it takes its place and reads it, so that it
    // reads the old file at the old places or the new file at the new ones.
    static FileLock replacingFile(const std::string& path);
    static FileLock readingFile(const std::string& path);
    static void track(const std::shared_ptr<StoredBytes::Place>& place);
    // Frames of the file moved from the first offset to the second.
    static void relocate(const std::string& path,
                         const std::vector<std::pair<std::int64_t, std::int64_t>>& moves);
    // The file was emptied: none of its places holds its value any longer.
    static void forget(const std::string& path);
    // A copy of the place as it is now.
    static StoredBytes::Place snapshot(const StoredBytes::Place& place);
    // The bytes last read from the place, while someone holds them; remembering them.
    static StoredBytes::Shared loaded(const StoredBytes::Place& place);
    static void setLoaded(StoredBytes::Place& place, const StoredBytes::Shared& bytes);
    // A frame of the file failed its CRC when its bytes were read: its box no longer vouches for
    // the file, and its next opening checks every frame (and cuts the file at the damage).
    static void reportDamage(const std::string& path);
    static bool damageReported(const std::string& path);
    // Answers whether damage was reported, and forgets the report.
    static bool takeDamageReport(const std::string& path);
};

} // namespace vorn
