#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorn {

class Completions;
class FileSystem;
class TaskQueue;
template <class T> class Pending;

// A byte array of a record (a stored document) that is either held in memory or left in its box
// file and read when it is used, so that listing the records of a box costs their other fields
// only. The file format is the same either way.
class StoredBytes {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Shared = std::shared_ptr<const Bytes>;

    // Where a byte value lies in a box file: its frame (for the CRC check) and its place in it.
    // The store moves it when a compaction moves the frame, and voids it when the box is cleared.
    struct Place {
        std::shared_ptr<FileSystem> fs;
        std::string path;
        // The file thread of the box and the owner thread's completions, for loadAsync.
        std::shared_ptr<TaskQueue> queue;
        std::shared_ptr<Completions> completions;
        std::int64_t frameOffset = 0;
        std::uint32_t frameLength = 0;
        std::uint32_t valueOffset = 0; // from the start of the frame
        std::uint32_t valueLength = 0;
        bool valid = true;
        // The bytes read last, while someone holds them (shared by all copies of the value).
        std::weak_ptr<const Bytes> loaded;
    };

    StoredBytes() = default;
    StoredBytes(Bytes bytes);
    StoredBytes& operator=(Bytes bytes);
    static StoredBytes inFile(std::shared_ptr<Place> place);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // True when the bytes are in memory (not only in the box file).
    bool isHeld() const { return m_held != nullptr; }

    // The bytes: the held ones, or read from the box file with the frame's CRC checked; users at
    // the same time share one copy. Raises VornError when the file no longer holds them (the box
    // was cleared or changed by another program) or they are damaged; file errors pass through.
    Shared load() const;
    // The same, read on the box's file thread after the work asked of the box before it (a
    // compaction moving the bytes, a clear voiding them), the result handed to the thread that owns
    // the store. Bytes held, or held by someone already, are ready at once.
    Pending<Shared> loadAsync() const;

private:
    static Shared read(const std::shared_ptr<Place>& place);

    Shared m_held;
    std::shared_ptr<Place> m_place;
};

} // namespace vorn
