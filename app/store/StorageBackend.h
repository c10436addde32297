#pragma once

#include "store/Frame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn {

class Completions;
class Keystore;
class TaskQueue;
class TypeRegistry;

// Where the store's debug lines go ("Recovering corrupted box." and the like).
using DebugLog = std::function<void(const std::string&)>;

// What a box uses of its backend. Its calls come one at a time, from the box's own file thread.
class StorageBackend {
public:
    virtual ~StorageBackend() = default;
    virtual const std::string& path() const = 0;
    virtual bool supportsCompaction() const = 0;
    // Where the values that the box leaves in its file are read when they are asked for: on the
    // box's file thread, their results handed to the owner thread of completions.
    virtual void setLaterReads(std::shared_ptr<TaskQueue> queue,
                               std::shared_ptr<Completions> completions) = 0;
    // Loads every frame into the keystore and cuts off a damaged tail (the lock is held already).
    virtual void initialize(const TypeRegistry& registry, Keystore& keystore) = 0;
    // Appends the frames of one write, encoded with the registry; returns once they are on disk.
    virtual void writeFrames(const std::vector<FramePtr>& frames, const TypeRegistry& registry) = 0;
    virtual void compact(const std::vector<FramePtr>& frames) = 0;
    virtual void clear() = 0;
    virtual void close() = 0;
};

} // namespace vorn
