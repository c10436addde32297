/*
 * Searches and edits the lists of one KeyTransaction. Each lookup is a linear scan over its
 * vector, comparing keys with the variant's equality.
 */
#include "store/KeyTransaction.h"

#include <algorithm>
#include <utility>

namespace vorn {

bool KeyTransaction::addedContains(const Key& key) const {
    return std::find(added.begin(), added.end(), key) != added.end();
}

bool KeyTransaction::removes(const Key& key) const {
    return std::any_of(frames.begin(), frames.end(),
                       [&key](const FramePtr& frame) { return frame->deleted && frame->key == key; });
}

std::pair<Key, FramePtr>* KeyTransaction::findDeleted(const Key& key) {
    // The const overload does the search. Casting the result back is sound here because this
    // overload is only reached through a non-const object.
    return const_cast<std::pair<Key, FramePtr>*>(std::as_const(*this).findDeleted(key));
}

const std::pair<Key, FramePtr>* KeyTransaction::findDeleted(const Key& key) const {
    for (const auto& entry : deleted) {
        if (entry.first == key)
            return &entry;
    }
    return nullptr;
}

// Keeps one entry per key. A second call keeps the entry's first position but swaps in the newer
// frame.
void KeyTransaction::setDeleted(const Key& key, FramePtr frame) {
    if (auto* entry = findDeleted(key))
        entry->second = std::move(frame);
    else
        deleted.emplace_back(key, std::move(frame));
}

void KeyTransaction::eraseDeleted(const Key& key) {
    std::erase_if(deleted, [&key](const auto& entry) { return entry.first == key; });
}

} // namespace vorn
