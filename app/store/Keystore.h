#pragma once

#include "store/ChangeNotifier.h"
#include "store/Frame.h"
#include "store/FrameArena.h"
#include "store/IndexableSkipList.h"
#include "store/KeyTransaction.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace vorn {

// The live records of an open box, in key order, with the pending writes that changed them and
// whose file writes have not finished yet (so a failed one can be undone).
class Keystore {
public:
    explicit Keystore(std::unique_ptr<ChangeNotifier> notifier);

    std::size_t length() const { return m_index.length(); }
    const IndexableSkipList& frames() const { return m_index; }
    std::vector<FramePtr> framesSnapshot() const;
    std::int64_t deletedEntries() const { return m_deletedEntries; }
    void resetDeletedEntries() { m_deletedEntries = 0; }
    // A compaction removed that many obsolete frames (those counted since, and those it kept, stay
    // counted).
    void forgetDeletedEntries(std::int64_t count) {
        m_deletedEntries = std::max<std::int64_t>(0, m_deletedEntries - count);
    }
    std::int64_t autoIncrementCounter() const { return m_autoIncrement; }
    std::int64_t autoIncrement() { return ++m_autoIncrement; }
    std::size_t pendingTransactions() const { return m_pending.size(); }

    FramePtr get(const Key& key) const;
    // Raises std::out_of_range outside 0 ... length - 1.
    FramePtr getAt(std::size_t position) const;

    // Applies a frame; returns the frame it replaced or removed, or null.
    FramePtr insert(FramePtr frame, bool notify = true);
    // A frame read from the box file, to be inserted (made in the keystore's arena).
    FramePtr makeFrame(Frame&& frame) { return m_arena.make(std::move(frame)); }
    // Whether the index lacks the key because a pending write removed it: should that write fail,
    // the key comes back, so a deletion asked now must still reach the file.
    bool removalPending(const Key& key) const;
    // Applies the frames of one write; false when nothing changed (then nothing is pending). A
    // deletion of a key whose removal is pending changes nothing now but is pending all the same.
    bool beginTransaction(const std::vector<FramePtr>& frames);
    void commitTransaction();
    void cancelTransaction();
    std::size_t clear();
    // A clear whose file work is still to come: the index empties now and the clear is pending
    // like a write, so that a failure puts back what nothing later replaced. Answers the number
    // of records removed.
    std::size_t beginClear();
    bool clearPending() const;
    // What a compaction must keep of the file while writes are pending: the live frames, and the
    // frames of the pending writes with those they replaced (a failed write puts them back). Each
    // frame once.
    std::vector<FramePtr> framesToKeep() const;
    // How many of the obsolete frames counted the pending writes replaced: a compaction keeps
    // them (see framesToKeep), so they stay counted after it.
    std::int64_t obsoleteKept() const;
    // Closes the change stream and lets go of every record; answers the frames still held, for the
    // caller to release where it suits (a large document is costly to free).
    std::vector<FramePtr> close();

    ChangeNotifier& notifier() { return *m_notifier; }

private:
    std::unique_ptr<ChangeNotifier> m_notifier;
    FrameArena m_arena;
    IndexableSkipList m_index;
    std::deque<KeyTransaction> m_pending;
    std::int64_t m_deletedEntries = 0;
    std::int64_t m_autoIncrement = -1;
};

} // namespace vorn
