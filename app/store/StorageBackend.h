#pragma once

#include "store/Frame.h"

#include <functional>
#include <string>
#include <vector>

namespace vorn {

class Keystore;
class TypeRegistry;

// Where the store's debug lines go ("Recovering corrupted box." and the like).
using DebugLog = std::function<void(const std::string&)>;

// What a box uses of its backend.
class StorageBackend {
public:
    virtual ~StorageBackend() = default;
    virtual const std::string& path() const = 0;
    virtual bool supportsCompaction() const = 0;
    // Loads every frame into the keystore and cuts off a damaged tail (the lock is held already).
    virtual void initialize(const TypeRegistry& registry, Keystore& keystore) = 0;
    // Appends the frames of one write; returns once they are on disk.
    virtual void writeFrames(const std::vector<FramePtr>& frames) = 0;
    virtual void compact(const std::vector<FramePtr>& frames) = 0;
    virtual void clear() = 0;
    virtual void close() = 0;
};

} // namespace vorn
