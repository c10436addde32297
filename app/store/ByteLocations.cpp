/*
 * Keeps a process-wide registry, behind one mutex, of where stored byte values sit in box files,
 * listed per path, plus the paths with reported damage and one shared_mutex per file. Places are
 * held weakly, so a record lives only while its owner keeps it. relocate rewrites offsets after a
 * compaction, and forget voids a whole file. The per-place accessors take the same mutex, so a
 * copy or load never sees a half-updated place.
 */
#include "store/ByteLocations.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <unordered_map>

namespace vorn {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::vector<std::weak_ptr<StoredBytes::Place>>> places;
    std::set<std::string> damaged;
    // One per box file ever replaced or read; never removed, so a lock handed out stays valid.
    std::map<std::string, std::unique_ptr<std::shared_mutex>> fileLocks;
};

Registry& registry() {
    // Never destroyed: it is built after the store (at its first opening), so it would go before
    // the store does, while a compaction that the store's end waits for still moves places.
    static Registry* r = new Registry;
    return *r;
}

std::shared_mutex& fileLock(const std::string& path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The first call for a path creates its mutex and later calls return the same one; entries are
    // never erased, so the reference outlives the registry lock.
    auto& entry = r.fileLocks[path];
    if (!entry)
        entry = std::make_unique<std::shared_mutex>();
    return *entry;
}

void prune(std::vector<std::weak_ptr<StoredBytes::Place>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }),
               list.end());
}
} // namespace

// Exactly one of the two is engaged, exclusive from replacingFile or shared from readingFile;
// destroying the FileLock releases it.
struct ByteLocations::FileLock::Held {
    std::unique_lock<std::shared_mutex> alone;
    std::shared_lock<std::shared_mutex> shared;
};

ByteLocations::FileLock::FileLock(std::unique_ptr<Held> held) : m_held(std::move(held)) {}
ByteLocations::FileLock::FileLock(FileLock&&) noexcept = default;
ByteLocations::FileLock::~FileLock() = default;

ByteLocations::FileLock ByteLocations::replacingFile(const std::string& path) {
    auto held = std::make_unique<FileLock::Held>();
    held->alone = std::unique_lock(fileLock(path));
    return FileLock(std::move(held));
}

ByteLocations::FileLock ByteLocations::readingFile(const std::string& path) {
    auto held = std::make_unique<FileLock::Held>();
    held->shared = std::shared_lock(fileLock(path));
    return FileLock(std::move(held));
}

void ByteLocations::track(const std::shared_ptr<StoredBytes::Place>& place) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The list is pruned only when its size is a power of two from 64 on (64, 128, 256…), so
    // pruning work grows with the list rather than running on every track.
    auto& list = r.places[place->path];
    // Pruned now and then, so that records long gone do not pile up.
    if (list.size() >= 64 && (list.size() & (list.size() - 1)) == 0)
        prune(list);
    list.push_back(place);
}

void ByteLocations::relocate(const std::string& path,
                             const std::vector<std::pair<std::int64_t, std::int64_t>>& moves) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.places.find(path);
    if (found == r.places.end())
        return;
    prune(found->second);
    // e.g. moves {(100,0),(300,50)}: a place at 300 becomes 50, and a place at 200 is voided.
    // Places already invalid are left alone.
    std::unordered_map<std::int64_t, std::int64_t> to(moves.begin(), moves.end());
    for (const auto& weak : found->second) {
        const auto place = weak.lock();
        if (!place || !place->valid)
            continue;
        const auto moved = to.find(place->frameOffset);
        if (moved != to.end())
            place->frameOffset = moved->second;
        else
            place->valid = false; // its frame was not kept
    }
}

void ByteLocations::forget(const std::string& path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.places.find(path);
    if (found == r.places.end())
        return;
    for (const auto& weak : found->second)
        if (const auto place = weak.lock())
            place->valid = false;
    // Dropping the list means places tracked after the clear start a fresh one.
    r.places.erase(found);
}

// Copying under the mutex that relocate and forget write under keeps offset and validity from the
// same moment.
StoredBytes::Place ByteLocations::snapshot(const StoredBytes::Place& place) {
    std::lock_guard lock(registry().mutex);
    return place;
}

StoredBytes::Shared ByteLocations::loaded(const StoredBytes::Place& place) {
    std::lock_guard lock(registry().mutex);
    // Empty once every holder of the loaded bytes has let them go.
    return place.loaded.lock();
}

void ByteLocations::setLoaded(StoredBytes::Place& place, const StoredBytes::Shared& bytes) {
    std::lock_guard lock(registry().mutex);
    place.loaded = bytes;
}

void ByteLocations::reportDamage(const std::string& path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.damaged.insert(path);
}

bool ByteLocations::damageReported(const std::string& path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.damaged.count(path) != 0;
}

bool ByteLocations::takeDamageReport(const std::string& path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // erase counts what it removed, so only the first call after a report answers true.
    return r.damaged.erase(path) != 0;
}

} // namespace vorn
