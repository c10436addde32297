#pragma once

#include "store/ChangeNotifier.h"
#include "store/Key.h"
#include "store/Keystore.h"
#include "store/StorageBackend.h"
#include "store/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace vorn {

class VornImpl;

// The operations of an open box over untyped values. Every operation but close raises
// "Box has already been closed." once the box is closed. A write changes the in-memory index
// first and returns once its frames are on disk; a failed write undoes its own change.
class BoxBaseImpl : public std::enable_shared_from_this<BoxBaseImpl> {
public:
    using CompactionStrategy = std::function<bool(std::int64_t entries, std::int64_t deletedEntries)>;

    BoxBaseImpl(std::string name, VornImpl& store, std::unique_ptr<StorageBackend> backend,
                std::type_index valueType, std::string valueTypeName, ChangeNotifier::Dispatcher dispatcher);
    virtual ~BoxBaseImpl();
    BoxBaseImpl(const BoxBaseImpl&) = delete;
    BoxBaseImpl& operator=(const BoxBaseImpl&) = delete;

    // Compact after more than 60 obsolete frames that are also more than 15 % of the live records.
    static bool defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries);

    const std::string& name() const { return m_name; }
    bool isOpen() const { return m_open; }
    const std::string& path() const { return m_backend->path(); }
    std::type_index valueType() const { return m_valueType; }
    const std::string& valueTypeName() const { return m_valueTypeName; }

    void initialize();
    void checkOpen() const;

    std::int64_t addValue(Value value);
    void putValue(const Key& key, Value value);
    void putAllValues(std::vector<std::pair<Key, Value>> entries);
    void deleteKey(const Key& key);
    void deleteAll(const std::vector<Key>& keys);
    // Raises std::out_of_range unless 0 <= position < length.
    void deleteAt(std::size_t position);
    std::optional<Value> getValue(const Key& key) const;
    std::vector<Key> keys() const;
    std::size_t length() const;
    bool isEmpty() const { return length() == 0; }
    std::size_t clear();
    void compact();
    void close();

    // Change events of this box; answers a subscription for unwatch.
    int watch(ChangeNotifier::Listener listener);
    void unwatch(int subscription);

    Keystore& keystore() { return m_keystore; }
    const Keystore& keystore() const { return m_keystore; }
    StorageBackend& backend() { return *m_backend; }

protected:
    void writeFrames(const std::vector<FramePtr>& frames);
    void performCompactionIfNeeded();

private:
    // Runs work with the change events held back until it has completed.
    template <class Work> auto withEventsHeld(Work&& work);

    std::string m_name;
    VornImpl& m_store;
    CompactionStrategy m_compactionStrategy;
    std::unique_ptr<StorageBackend> m_backend;
    Keystore m_keystore;
    bool m_open = true;
    std::type_index m_valueType;
    std::string m_valueTypeName;
};

} // namespace vorn
