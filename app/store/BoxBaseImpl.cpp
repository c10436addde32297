/*
 * Implements the untyped box operations on top of the in-memory keystore and the box's file queue.
 * A write turns its input into frames and applies them to the index at once inside a transaction.
 * It then posts the file work through schedule, and the completion commits or cancels that
 * transaction. Each operation takes a turn number first, and finishTurn releases results strictly
 * in turn order, because a write that starts a compaction completes later than the writes queued
 * after it. Listeners are held for each write until its completion, and the blocking forms simply
 * wait on their async counterparts.
 */
#include "store/BoxBaseImpl.h"

#include "store/VornError.h"
#include "store/VornImpl.h"

#include <algorithm>

namespace vorn {

// The file queue is fetched from the store by this box's name, and the compaction strategy starts
// as the default one.
BoxBaseImpl::BoxBaseImpl(std::string name, VornImpl& store, std::type_index valueType,
                         std::string valueTypeName, ChangeNotifier::Dispatcher dispatcher)
    : m_name(std::move(name)), m_store(store), m_compactionStrategy(&BoxBaseImpl::defaultCompactionStrategy),
      m_completions(store.completions()), m_queue(store.fileQueue(m_name)),
      m_keystore(std::make_unique<ChangeNotifier>(std::move(dispatcher))), m_valueType(valueType),
      m_valueTypeName(std::move(valueTypeName)) {}

BoxBaseImpl::~BoxBaseImpl() = default;

// With 400 records and 61 deleted entries, 61 / 400 = 0.1525 > 0.15, so it compacts; with 500 and
// 70 it does not (0.14). Sixty or fewer deleted entries never compact, and with no live records
// any count above 60 does.
bool BoxBaseImpl::defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries) {
    return deletedEntries > 60 &&
           (entries == 0 || static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15);
}

// The backend gets the same queue and completions as the box's own scheduled work.
void BoxBaseImpl::attachBackend(std::unique_ptr<StorageBackend> backend) {
    m_backend = std::move(backend);
    m_backend->setLaterReads(m_queue, m_completions);
}

// Needs attachBackend to have run first, since m_backend is dereferenced here.
void BoxBaseImpl::initialize(const TypeRegistry& registry) {
    m_backend->initialize(registry, m_keystore);
}

void BoxBaseImpl::checkOpen() const {
    if (!m_open)
        throw VornError("Box has already been closed.");
}

// done receives null when work returned and the exception it threw otherwise. shared_from_this
// requires the box to be owned by a std::shared_ptr when this is called.
void BoxBaseImpl::schedule(std::function<void()> work, Outcome done) {
    // The box stays alive until its work is done: the file thread holds no reference to it.
    m_queue->post(std::move(work), m_completions,
                  [self = shared_from_this(), done = std::move(done)](std::exception_ptr error) {
                      done(std::move(error));
                  });
}

// Stores hand under its turn and then runs every consecutive turn starting at m_turnsDone.
// Example: with turns 0, 1 and 2 taken, turn 1 finishing first is only stored; when turn 0
// arrives, 0 and then 1 run, and 2 keeps waiting.
void BoxBaseImpl::finishTurn(std::uint64_t turn, std::function<void()> hand) {
    m_finished.emplace(turn, std::move(hand));
    while (!m_finished.empty() && m_finished.begin()->first == m_turnsDone) {
        // The entry is moved out and erased before next runs, so a call from next back into
        // finishTurn finds the map and counter already advanced.
        auto next = std::move(m_finished.begin()->second);
        m_finished.erase(m_finished.begin());
        ++m_turnsDone;
        next();
    }
}

template <class T, class... Value>
void BoxBaseImpl::finishTurn(std::uint64_t turn, Pending<T> result, std::exception_ptr error,
                             Value&&... value) {
    // An error wins over any value; the values are copied into the lambda and moved into resolve
    // when the turn comes.
    if (error)
        finishTurn(turn, [result, error]() mutable { result.fail(error); });
    else
        finishTurn(turn, [result, value...]() mutable { result.resolve(std::move(value)...); });
}

Pending<std::int64_t> BoxBaseImpl::addValueAsync(Value value) {
    checkOpen();
    // The key is fixed on the calling thread before the write is queued, so the result can report
    // it once the write completes.
    const std::int64_t key = m_keystore.autoIncrement();
    Pending<void> written = putValueAsync(Key(key), std::move(value));
    Pending<std::int64_t> result(m_completions);
    written.onDone([written, result, key]() mutable {
        if (written.error())
            result.fail(written.error());
        else
            result.resolve(key);
    });
    return result;
}

Pending<void> BoxBaseImpl::putValueAsync(const Key& key, Value value) {
    std::vector<std::pair<Key, Value>> entries;
    entries.emplace_back(key, std::move(value));
    return putAllValuesAsync(std::move(entries));
}

Pending<void> BoxBaseImpl::putAllValuesAsync(std::vector<std::pair<Key, Value>> entries) {
    checkOpen();
    std::vector<FramePtr> frames;
    frames.reserve(entries.size());
    // Values are moved into their frames, so entries is consumed.
    for (auto& [key, value] : entries) {
        checkKey(key);
        frames.push_back(std::make_shared<Frame>(Frame::withValue(key, std::move(value))));
    }
    return writeFramesAsync(std::move(frames));
}

Pending<void> BoxBaseImpl::deleteKeyAsync(const Key& key) {
    return deleteAllAsync({key});
}

Pending<void> BoxBaseImpl::deleteAllAsync(const std::vector<Key>& keys) {
    checkOpen();
    std::vector<FramePtr> frames;
    // A key that an earlier pending write removed is deleted again: if that write fails, this one
    // still removes it.
    for (const auto& key : keys) {
        // A key neither in the index nor awaiting removal adds no frame.
        if (m_keystore.get(key) || m_keystore.removalPending(key))
            frames.push_back(std::make_shared<Frame>(Frame::deletion(key)));
    }
    return writeFramesAsync(std::move(frames));
}

Pending<void> BoxBaseImpl::deleteAtAsync(std::size_t position) {
    checkOpen();
    // The position is turned into a key now, against the index as it stands at this call.
    const Key key = m_keystore.getAt(position)->key;
    return deleteKeyAsync(key);
}

std::int64_t BoxBaseImpl::addValue(Value value) {
    return addValueAsync(std::move(value)).get();
}

void BoxBaseImpl::putValue(const Key& key, Value value) {
    putValueAsync(key, std::move(value)).get();
}

void BoxBaseImpl::putAllValues(std::vector<std::pair<Key, Value>> entries) {
    putAllValuesAsync(std::move(entries)).get();
}

void BoxBaseImpl::deleteKey(const Key& key) {
    deleteKeyAsync(key).get();
}

void BoxBaseImpl::deleteAll(const std::vector<Key>& keys) {
    deleteAllAsync(keys).get();
}

void BoxBaseImpl::deleteAt(std::size_t position) {
    deleteAtAsync(position).get();
}

std::size_t BoxBaseImpl::clear() {
    return clearAsync().get();
}

void BoxBaseImpl::compact() {
    compactAsync().get();
}

void BoxBaseImpl::close() {
    closeAsync().get();
}

std::optional<Value> BoxBaseImpl::getValue(const Key& key) const {
    checkOpen();
    const FramePtr frame = m_keystore.get(key);
    // A frame without a value counts as an absent key.
    if (!frame || !frame->value)
        return std::nullopt;
    return frame->value;
}

std::vector<Key> BoxBaseImpl::keys() const {
    checkOpen();
    std::vector<Key> result;
    result.reserve(m_keystore.length());
    // Keys come out in the index's iteration order.
    for (auto it = m_keystore.frames().begin(); it != m_keystore.frames().end(); ++it)
        result.push_back(it.key());
    return result;
}

std::size_t BoxBaseImpl::length() const {
    checkOpen();
    return m_keystore.length();
}

Pending<void> BoxBaseImpl::writeFramesAsync(std::vector<FramePtr> frames) {
    checkOpen();
    Pending<void> result(m_completions);
    // The turn is taken before anything else, so even a write that changes nothing resolves in its
    // place among the others.
    const std::uint64_t turn = takeTurn();
    // Listeners hear of the write once it has completed (or been undone).
    m_keystore.notifier().hold();
    if (!m_keystore.beginTransaction(frames)) {
        // Nothing changes: no file bytes, but the write still completes in its turn.
        schedule([] {},
                 [this, turn, result](std::exception_ptr) {
                     finishTurn(turn, result, nullptr);
                     m_keystore.notifier().release();
                 });
        return result;
    }
    // The registry is snapshotted here on the calling thread, so the file thread encodes with the
    // types registered at the time of the call.
    schedule([backend = m_backend.get(), frames = std::move(frames),
              registry = m_store.snapshot()] { backend->writeFrames(frames, *registry); },
             [this, turn, result](std::exception_ptr error) { writeDone(turn, result, std::move(error)); });
    return result;
}

void BoxBaseImpl::writeDone(std::uint64_t turn, Pending<void> result, std::exception_ptr error) {
    // A closed box has let go of its transactions: these do nothing then.
    if (error)
        m_keystore.cancelTransaction();
    else
        m_keystore.commitTransaction();
    // Listeners hear of the write once it has completed: a listener that waits for a write of its
    // own then finds this one done.
    const auto completed = [this, turn, result](std::exception_ptr outcome) {
        finishTurn(turn, result, std::move(outcome));
        m_keystore.notifier().release();
    };
    // Compaction is considered only after a successful write on a box still open. For example, 500
    // records and 80 deleted entries satisfy the default strategy, so a compaction is requested
    // with asked false.
    if (error || !m_open ||
        !m_compactionStrategy(static_cast<std::int64_t>(m_keystore.length()), m_keystore.deletedEntries())) {
        completed(error);
        return;
    }
    // The write completes with the compaction it started. Its records are stored already: a
    // failed compaction is logged, not the write's failure.
    requestCompaction(
        [this, completed](std::exception_ptr compactionError) {
            if (compactionError) {
                try {
                    std::rethrow_exception(compactionError);
                } catch (const std::exception& e) {
                    m_store.log("Compaction of box \"" + m_name + "\" failed: " + e.what());
                } catch (...) {
                    m_store.log("Compaction of box \"" + m_name + "\" failed.");
                }
            }
            completed(nullptr);
        },
        false);
}

void BoxBaseImpl::requestCompaction(Outcome done, bool asked) {
    // While a compaction runs, its waiter list is not empty; a later request joins it and hears
    // the same outcome.
    if (!m_compactionWaiters.empty()) {
        m_compactionWaiters.push_back(std::move(done));
        return;
    }
    // A pending clear empties the file anyway.
    if (!m_open || m_keystore.deletedEntries() == 0 || m_keystore.clearPending()) {
        done(nullptr);
        return;
    }
    // After a failure the file is left alone until the box is opened again: each try copies the
    // whole file. Whoever asked for this compaction learns that it did not run.
    if (m_compactionFailed) {
        done(asked ? std::make_exception_ptr(VornError("Could not compact box: a compaction of this box "
                                                       "failed; it compacts again once it is reopened."))
                   : nullptr);
        return;
    }
    m_compactionWaiters.push_back(std::move(done));
    // Computed before the work is queued, because deletions made while the compaction runs are not
    // covered by this snapshot of frames. For example, 80 deleted entries with 5 obsolete frames
    // kept means 75 are forgotten on success.
    const std::int64_t removed = m_keystore.deletedEntries() - m_keystore.obsoleteKept();
    schedule([backend = m_backend.get(), frames = m_keystore.framesToKeep()] { backend->compact(frames); },
             [this, removed](std::exception_ptr error) {
                 // After a failure, m_compactionFailed stays set for the rest of this box object's
                 // life.
                 if (error)
                     m_compactionFailed = true;
                 else
                     m_keystore.forgetDeletedEntries(removed);
                 // The list is emptied before the waiters run, so a waiter that requests
                 // compaction again starts a new one instead of joining a list that nobody will
                 // drain.
                 const auto waiters = std::move(m_compactionWaiters);
                 m_compactionWaiters.clear();
                 for (const auto& waiter : waiters)
                     waiter(error);
             });
}

Pending<void> BoxBaseImpl::compactAsync() {
    checkOpen();
    Pending<void> result(m_completions);
    const std::uint64_t turn = takeTurn();
    // asked is true, so an earlier failed compaction reaches this caller as an error.
    requestCompaction([this, turn, result](std::exception_ptr error) { finishTurn(turn, result, error); },
                      true);
    return result;
}

Pending<std::size_t> BoxBaseImpl::clearAsync() {
    checkOpen();
    Pending<std::size_t> result(m_completions);
    const std::uint64_t turn = takeTurn();
    m_keystore.notifier().hold();
    // The index empties now, as for any write; a failed clear puts back what nothing later replaced.
    const std::size_t count = m_keystore.beginClear();
    schedule([backend = m_backend.get()] { backend->clear(); },
             [this, turn, result, count](std::exception_ptr error) {
                 if (error)
                     m_keystore.cancelTransaction();
                 else
                     m_keystore.commitTransaction();
                 finishTurn(turn, result, error, count);
                 m_keystore.notifier().release();
             });
    return result;
}

Pending<void> BoxBaseImpl::closeAsync() {
    Pending<void> result(m_completions);
    const std::uint64_t turn = takeTurn();
    // Closing twice, or closing a box that never got a backend, does not throw: it still completes
    // in its turn after earlier work.
    if (!m_open || !m_backend) {
        schedule([] {}, [this, turn, result](std::exception_ptr) { finishTurn(turn, result, nullptr); });
        return result;
    }
    // Cleared before any work is queued, so later calls fail checkOpen and writes still pending
    // skip compaction in writeDone.
    m_open = false;
    // The records go with the files, on the file thread: freeing a large document takes a while.
    std::vector<FramePtr> held = m_keystore.close();
    // The box leaves the store's registry immediately, not when the file work ends.
    m_store.unregisterBox(m_name);
    schedule(
        [backend = m_backend.get(), held = std::move(held)]() mutable {
            held.clear();
            backend->close();
        },
        [this, turn, result](std::exception_ptr error) { finishTurn(turn, result, error); });
    return result;
}

int BoxBaseImpl::watch(ChangeNotifier::Listener listener) {
    checkOpen();
    return m_keystore.notifier().listen(std::move(listener));
}

void BoxBaseImpl::unwatch(int subscription) {
    // Unlike watch, this has no open check and can be called after close.
    m_keystore.notifier().cancel(subscription);
}

} // namespace vorn
