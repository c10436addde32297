#pragma once

#include "store/ChangeNotifier.h"
#include "store/Completions.h"
#include "store/Key.h"
#include "store/Keystore.h"
#include "store/Pending.h"
#include "store/StorageBackend.h"
#include "store/TaskQueue.h"
#include "store/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace vorn {

class TypeRegistry;
class VornImpl;

// The operations of an open box over untyped values. Every operation but close raises
// "Box has already been closed." once the box is closed.
//
// The reads (get, values, keys, length, isEmpty, and the lookup of deleteAt) answer at once from
// the in-memory index. The rest is asynchronous: a write changes the index at once, on the calling
// thread, and its file work runs on the box's file thread, behind the work asked for before it;
// the index is confirmed, or the write undone if its file work failed, back on the calling thread,
// which is the only one that ever touches the index. The operations complete in the order they
// were asked for. Each has a form that waits for its result (add, put, ...) beside the one that
// hands back a Pending (addAsync, putAsync, ...).
class BoxBaseImpl : public std::enable_shared_from_this<BoxBaseImpl> {
public:
    using CompactionStrategy = std::function<bool(std::int64_t entries, std::int64_t deletedEntries)>;

    // A box of the store, before its file is opened (attachBackend and initialize do that).
    BoxBaseImpl(std::string name, VornImpl& store, std::type_index valueType, std::string valueTypeName,
                ChangeNotifier::Dispatcher dispatcher);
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

    // The opening, on the box's file thread before the box is handed to anyone.
    void attachBackend(std::unique_ptr<StorageBackend> backend);
    void initialize(const TypeRegistry& registry);
    // An opening that failed: the box was never open.
    void markNeverOpened() { m_open = false; }

    void checkOpen() const;

    Pending<std::int64_t> addValueAsync(Value value);
    Pending<void> putValueAsync(const Key& key, Value value);
    Pending<void> putAllValuesAsync(std::vector<std::pair<Key, Value>> entries);
    Pending<void> deleteKeyAsync(const Key& key);
    Pending<void> deleteAllAsync(const std::vector<Key>& keys);
    // Raises std::out_of_range at once unless 0 <= position < length.
    Pending<void> deleteAtAsync(std::size_t position);
    // Answers how many records there were.
    Pending<std::size_t> clearAsync();
    Pending<void> compactAsync();
    // Completes once all the work asked for before it has completed and the files are let go of.
    Pending<void> closeAsync();

    std::int64_t addValue(Value value);
    void putValue(const Key& key, Value value);
    void putAllValues(std::vector<std::pair<Key, Value>> entries);
    void deleteKey(const Key& key);
    void deleteAll(const std::vector<Key>& keys);
    void deleteAt(std::size_t position);
    std::size_t clear();
    void compact();
    void close();

    std::optional<Value> getValue(const Key& key) const;
    std::vector<Key> keys() const;
    std::size_t length() const;
    bool isEmpty() const { return length() == 0; }

    // Change events of this box; answers a subscription for unwatch.
    int watch(ChangeNotifier::Listener listener);
    void unwatch(int subscription);

    Keystore& keystore() { return m_keystore; }
    const Keystore& keystore() const { return m_keystore; }
    StorageBackend& backend() { return *m_backend; }

protected:
    Pending<void> writeFramesAsync(std::vector<FramePtr> frames);

private:
    using Outcome = std::function<void(std::exception_ptr)>;

    // Runs work on the file thread; then, back on the calling thread, done with what came of it.
    void schedule(std::function<void()> work, Outcome done);
    // The results are handed out in the order the operations were asked for.
    std::uint64_t takeTurn() { return m_turnsTaken++; }
    void finishTurn(std::uint64_t turn, std::function<void()> hand);
    template <class T, class... Value>
    void finishTurn(std::uint64_t turn, Pending<T> result, std::exception_ptr error, Value&&... value);
    void writeDone(std::uint64_t turn, Pending<void> result, std::exception_ptr error);
    // Compacts unless a compaction is under way (done then joins it), nothing is obsolete, a
    // compaction failed since the box was opened (an error for a compaction asked for, nothing
    // for one a write started), or a clear is pending.
    void requestCompaction(Outcome done, bool asked);

    std::string m_name;
    VornImpl& m_store;
    CompactionStrategy m_compactionStrategy;
    std::shared_ptr<Completions> m_completions;
    std::shared_ptr<TaskQueue> m_queue;
    std::unique_ptr<StorageBackend> m_backend;
    Keystore m_keystore;
    bool m_open = true;
    std::type_index m_valueType;
    std::string m_valueTypeName;

    std::uint64_t m_turnsTaken = 0;
    std::uint64_t m_turnsDone = 0;
    std::map<std::uint64_t, std::function<void()>> m_finished; // results waiting for their turn

    bool m_compactionFailed = false;
    std::vector<Outcome> m_compactionWaiters; // not empty while a compaction is under way
};

} // namespace vorn
