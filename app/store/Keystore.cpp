/*
 * Applies frames to a skip list that finds records by key and by position. It also queues the
 * pending transactions in the order their writes began. beginTransaction and beginClear change the
 * index at once and record what they replaced. commitTransaction then drops the oldest record,
 * while cancelTransaction undoes it, so commits and cancels must follow the order in which writes
 * began. Undone changes are reported through the notifier. m_deletedEntries counts frames made
 * obsolete by replacement or removal.
 */
#include "store/Keystore.h"

#include <algorithm>

namespace vorn {

Keystore::Keystore(std::unique_ptr<ChangeNotifier> notifier) : m_notifier(std::move(notifier)) {}

std::vector<FramePtr> Keystore::framesSnapshot() const {
    return {m_index.begin(), m_index.end()};
}

FramePtr Keystore::get(const Key& key) const {
    const auto* node = m_index.getNode(key);
    return node ? node->value : nullptr;
}

FramePtr Keystore::getAt(std::size_t position) const {
    return m_index.getNodeAt(position)->value;
}

FramePtr Keystore::insert(FramePtr frame, bool notify) {
    // The index takes the caller's reference; the frame lives on there (or in the caller's hands).
    const Frame& applied = *frame;
    FramePtr replaced;
    // A deletion is counted and reported only when the key was present.
    if (applied.deleted) {
        replaced = m_index.remove(applied.key);
        if (replaced) {
            ++m_deletedEntries;
            if (notify)
                m_notifier->notify(applied);
        }
        return replaced;
    }
    // The counter follows the largest integer key seen. For example, inserting key 7 while it
    // holds 3 raises it to 7, so autoIncrement() next gives 8.
    if (const auto* i = std::get_if<std::int64_t>(&applied.key); i && *i > m_autoIncrement)
        m_autoIncrement = *i;
    replaced = m_index.insert(applied.key, std::move(frame));
    if (replaced)
        ++m_deletedEntries;
    if (notify)
        m_notifier->notify(applied);
    return replaced;
}

bool Keystore::removalPending(const Key& key) const {
    // A key that is present now cannot be waiting on a pending removal.
    if (m_index.getNode(key))
        return false;
    return std::any_of(m_pending.begin(), m_pending.end(), [&key](const KeyTransaction& transaction) {
        return transaction.findDeleted(key) || transaction.removes(key);
    });
}

bool Keystore::beginTransaction(const std::vector<FramePtr>& frames) {
    KeyTransaction transaction;
    transaction.frames = frames;
    transaction.added.reserve(frames.size());
    bool followsRemoval = false;
    for (const auto& frame : frames) {
        if (!frame->deleted)
            transaction.added.push_back(frame->key);
        else if (removalPending(frame->key))
            followsRemoval = true;
        if (FramePtr replaced = insert(frame))
            transaction.setDeleted(frame->key, std::move(replaced));
    }
    // A deletion of a key whose removal is still pending changes nothing now, but it must stay
    // pending so it reaches the file.
    if (transaction.added.empty() && transaction.deleted.empty() && !followsRemoval)
        return false;
    m_pending.push_back(std::move(transaction));
    return true;
}

void Keystore::commitTransaction() {
    // Does nothing when no write is pending.
    if (!m_pending.empty())
        m_pending.pop_front();
}

void Keystore::cancelTransaction() {
    if (m_pending.empty())
        return;
    // The oldest pending write is the one undone.
    KeyTransaction undone = std::move(m_pending.front());
    m_pending.pop_front();

    // A replaced frame goes to the next pending write that touched its key (or removes every key),
    // else back to the index: a later deletion or clear that succeeds leaves the key gone.
    for (auto& [key, frame] : undone.deleted) {
        bool handedOn = false;
        for (auto& later : m_pending) {
            // The first later write that touched the key, or clears everything, takes the replaced
            // frame. That write then puts the frame back if it also fails.
            if (later.findDeleted(key) || later.addedContains(key) || later.removes(key) || later.clears) {
                later.setDeleted(key, frame);
                handedOn = true;
                break;
            }
        }
        if (!handedOn) {
            // A key handed out before a failed clear stays handed out.
            if (const auto* i = std::get_if<std::int64_t>(&key); i && *i > m_autoIncrement && !frame->deleted)
                m_autoIncrement = *i;
            m_index.insert(key, frame);
            m_notifier->notifyEvent(BoxEvent{frame->key, frame->deleted ? std::nullopt : frame->value});
        }
    }

    // Keys the undone write added. If a later write also replaced or added the key, the index now
    // reflects that write and is left alone. If the undone write had overwritten an older frame,
    // the first loop already restored that frame.
    for (const auto& key : undone.added) {
        const bool overwrite = undone.findDeleted(key) != nullptr;
        bool handled = false;
        for (auto& later : m_pending) {
            if (later.findDeleted(key)) {
                // Example: the key was absent, the undone write added it, and a later write
                // replaced it. The later write's deleted entry holds the undone frame, so it is
                // erased and a failure of the later write removes the key instead.
                if (!overwrite)
                    later.eraseDeleted(key);
                handled = true;
                break;
            }
            if (later.addedContains(key)) {
                handled = true;
                break;
            }
        }
        if (!handled && !overwrite && m_index.remove(key))
            m_notifier->notifyEvent(BoxEvent{key, std::nullopt});
    }
}

std::size_t Keystore::clear() {
    // The snapshot is taken before clearing so each removed key can be reported. The arena is
    // released only after the index has dropped its references.
    const auto frames = framesSnapshot();
    m_index.clear();
    m_arena.release();
    for (const auto& frame : frames)
        m_notifier->notifyEvent(BoxEvent{frame->key, std::nullopt});
    m_deletedEntries = 0;
    // At -1 the next autoIncrement() gives 0.
    m_autoIncrement = -1;
    return frames.size();
}

std::size_t Keystore::beginClear() {
    KeyTransaction transaction;
    transaction.clears = true;
    const auto frames = framesSnapshot();
    transaction.deleted.reserve(frames.size());
    // Every live frame is recorded as replaced before the index empties, so a cancel can restore
    // them.
    for (const auto& frame : frames)
        transaction.deleted.emplace_back(frame->key, frame);
    m_pending.push_back(std::move(transaction));
    return clear();
}

bool Keystore::clearPending() const {
    for (const auto& transaction : m_pending)
        if (transaction.clears)
            return true;
    return false;
}

std::vector<FramePtr> Keystore::framesToKeep() const {
    std::vector<FramePtr> kept = framesSnapshot();
    for (const auto& transaction : m_pending) {
        kept.insert(kept.end(), transaction.frames.begin(), transaction.frames.end());
        for (const auto& [key, frame] : transaction.deleted)
            kept.push_back(frame);
    }
    // Sorting and uniquing by pointer leaves each frame once, since one frame can be live and also
    // appear in pending lists.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

std::int64_t Keystore::obsoleteKept() const {
    std::vector<FramePtr> replaced;
    for (const auto& transaction : m_pending)
        for (const auto& [key, frame] : transaction.deleted)
            replaced.push_back(frame);
    std::sort(replaced.begin(), replaced.end());
    replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
    return static_cast<std::int64_t>(replaced.size());
}

std::vector<FramePtr> Keystore::close() {
    // The change stream closes first, so no events are sent while everything is let go.
    m_notifier->close();
    // A closed box keeps nothing of its records in memory.
    std::vector<FramePtr> held = framesSnapshot();
    for (auto& transaction : m_pending) {
        held.insert(held.end(), transaction.frames.begin(), transaction.frames.end());
        for (auto& [key, frame] : transaction.deleted)
            held.push_back(std::move(frame));
    }
    m_pending.clear();
    m_index.clear();
    m_arena.release();
    return held;
}

} // namespace vorn
