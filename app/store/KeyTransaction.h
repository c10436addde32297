#pragma once

#include "store/Frame.h"
#include "store/Key.h"

#include <utility>
#include <vector>

namespace vorn {

// What one write changed in a keystore: the keys it gave a value and the frames it replaced, and
// the frames it writes. A clear is a transaction too: it replaced every frame and writes none.
struct KeyTransaction {
    std::vector<Key> added;
    std::vector<std::pair<Key, FramePtr>> deleted; // in the order first recorded
    std::vector<FramePtr> frames;
    bool clears = false;

    bool addedContains(const Key& key) const;
    // Whether one of its frames is a deletion of the key (whatever the index held then).
    bool removes(const Key& key) const;
    // The entry of a key in deleted, or null.
    std::pair<Key, FramePtr>* findDeleted(const Key& key);
    const std::pair<Key, FramePtr>* findDeleted(const Key& key) const;
    void setDeleted(const Key& key, FramePtr frame);
    void eraseDeleted(const Key& key);
};

} // namespace vorn
