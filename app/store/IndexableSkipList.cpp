/*
 * Keeps frames in key order in a skip list whose links carry widths, so lookups by key and by
 * position both take logarithmic expected time. A link's width, stored on the node it reaches,
 * counts the level-0 steps from the previous node of that level; the head sits at position 0 and
 * entry i at i + 1. Nodes are bump-allocated from blocks and recycled through one free list per
 * height. A cached last node per level lets keys above every stored key be appended without a
 * search; a removal drops that cache until an insert lands at the end.
 */
#include "store/IndexableSkipList.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vorn {

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VORN_POISON(memory, bytes) ASAN_POISON_MEMORY_REGION(memory, bytes)
#define VORN_UNPOISON(memory, bytes) ASAN_UNPOISON_MEMORY_REGION(memory, bytes)
#else
#define VORN_POISON(memory, bytes) ((void)(memory), (void)(bytes))
#define VORN_UNPOISON(memory, bytes) ((void)(memory), (void)(bytes))
#endif

namespace {
// Nodes and their trailing links are laid out back to back in block memory, so their sizes must
// keep each following node aligned.
static_assert(sizeof(IndexableSkipList::Node) % alignof(IndexableSkipList::Node) == 0 &&
                  sizeof(IndexableSkipList::Link) % alignof(IndexableSkipList::Node) == 0,
              "nodes follow each other in a block without padding");

IndexableSkipList::Node* construct(void* memory, int levels, FramePtr value) {
    auto* node = new (memory) IndexableSkipList::Node{std::move(value), levels};
    for (int level = 0; level < levels; ++level)
        new (node->links() + level) IndexableSkipList::Link{};
    return node;
}
} // namespace

// The head has every level and no frame, so a search at any height can start from it.
IndexableSkipList::IndexableSkipList()
    : m_head(construct(::operator new(nodeBytes(kMaxHeight)), kMaxHeight, nullptr)),
      m_random(std::random_device{}()) {}

IndexableSkipList::~IndexableSkipList() {
    // Frames are destroyed before their blocks are freed, since the nodes live inside the blocks.
    destroyNodes();
    freeBlocks();
    m_head->~Node();
    ::operator delete(m_head);
}

IndexableSkipList::Node* IndexableSkipList::allocate(int levels, FramePtr value) {
    // Freed nodes of one height are chained through their first word; reuse pops the front of that
    // chain.
    void*& free = m_free[levels - 1];
    if (free) {
        void* memory = free;
        // Unpoisoned before the chain word is read, because release poisons the whole node.
        VORN_UNPOISON(memory, nodeBytes(levels));
        free = *static_cast<void**>(memory);
        return construct(memory, levels, std::move(value));
    }
    const std::size_t bytes = nodeBytes(levels);
    // Whatever is left of a block too small for this node stays unused.
    if (m_blockLeft < bytes) {
        m_blocks.reserve(m_blocks.size() + 1);
        m_blockNext = static_cast<std::byte*>(::operator new(kBlockBytes));
        m_blocks.push_back(m_blockNext);
        m_blockLeft = kBlockBytes;
    }
    void* memory = m_blockNext;
    m_blockNext += bytes;
    m_blockLeft -= bytes;
    return construct(memory, levels, std::move(value));
}

void IndexableSkipList::release(Node* node) {
    const int levels = node->levels;
    node->~Node();
    void* memory = node;
    *static_cast<void**>(memory) = m_free[levels - 1];
    m_free[levels - 1] = memory;
    // A node used after its removal shows in a sanitized build.
    VORN_POISON(memory, nodeBytes(levels));
}

void IndexableSkipList::freeBlocks() {
    for (void* block : m_blocks) {
        VORN_UNPOISON(block, kBlockBytes);
        ::operator delete(block);
    }
    m_blocks.clear();
    m_blockLeft = 0;
    m_blockNext = nullptr;
    // The free lists point into the freed blocks, so they are emptied too.
    std::fill(std::begin(m_free), std::end(m_free), nullptr);
}

bool IndexableSkipList::coinFlip() {
    if (m_bitsLeft == 0) {
        // Each draw from m_random supplies 64 coin flips, taken one bit at a time.
        m_bits = m_random();
        m_bitsLeft = 64;
    }
    const bool bit = (m_bits & 1) != 0;
    m_bits >>= 1;
    --m_bitsLeft;
    return bit;
}

IndexableSkipList::Node* IndexableSkipList::getNode(const Key& key) const {
    const Node* current = m_head;
    for (int level = m_height - 1; level >= 0; --level) {
        while (current->next(level) && defaultKeyComparator(current->next(level)->key(), key) < 0)
            current = current->next(level);
    }
    // After the descent, current is the last node with a smaller key, so only its level-0
    // successor can match.
    Node* candidate = current->next(0);
    if (candidate && defaultKeyComparator(candidate->key(), key) == 0)
        return candidate;
    return nullptr;
}

IndexableSkipList::Node* IndexableSkipList::newNode(FramePtr value, Node** before,
                                                    std::size_t* beforePosition) {
    int top = 0;
    // Each false flip raises the node one level: height h has chance 1/2^h, capped at kMaxHeight.
    while (!coinFlip() && top < kMaxHeight - 1)
        ++top;
    // The list grows by at most one level per new node; the caller's before arrays get the head at
    // position 0 for that level.
    if (top >= m_height) {
        // A new level: it starts at the head.
        top = m_height;
        ++m_height;
        before[top] = m_head;
        beforePosition[top] = 0;
    }
    return allocate(top + 1, std::move(value));
}

FramePtr IndexableSkipList::insert(const Key& key, FramePtr value) {
    // With a valid tail and a key above the last key, no search is needed.
    if (m_tailValid && m_length > 0 && defaultKeyComparator(m_tail[0]->key(), key) < 0) {
        appendLast(std::move(value));
        return nullptr;
    }
    // One walk from the head finds, on every level, the last node before the key and its
    // position; the new node's links and widths follow from these without walking again.
    Node* preceding[kMaxHeight];
    std::size_t precedingPosition[kMaxHeight];
    std::size_t position = 0; // level-0 steps from the head to the node before the key
    Node* current = m_head;
    for (int level = m_height - 1; level >= 0; --level) {
        for (Node* next = current->next(level); next && defaultKeyComparator(next->key(), key) < 0;
             next = current->next(level)) {
            position += next->links()[level].width;
            current = next;
        }
        preceding[level] = current;
        precedingPosition[level] = position;
    }
    // An equal key keeps its node and position; only the frame is replaced, and the old one is
    // returned.
    if (Node* existing = current->next(0); existing && defaultKeyComparator(existing->key(), key) == 0) {
        FramePtr old = std::move(existing->value);
        existing->value = std::move(value);
        return old;
    }

    Node* node = newNode(std::move(value), preceding, precedingPosition);
    const int top = node->levels - 1;
    Link* links = node->links();
    for (int level = 0; level < m_height; ++level) {
        Node* before = preceding[level];
        Node* following = before->next(level);
        if (level > top) {
            // The node spanning the new one at this level now spans one entry more.
            if (following)
                following->links()[level].width += 1;
            continue;
        }
        // Example: preceding at position 3 on this level and 7 before the key, so the new node at
        // 8 gets width 5.
        links[level].width = position - precedingPosition[level] + 1;
        // At level 0 every width is 1 (7 - 7 + 1), so only higher levels shorten the following
        // node.
        links[level].next = following;
        before->links()[level].next = node;
        // The following node keeps only the steps after the new node.
        if (following && level > 0)
            following->links()[level].width -= links[level].width - 1;
    }
    ++m_length;
    // Remember the last node of every level while the new node is the last one.
    m_tailValid = links[0].next == nullptr;
    if (m_tailValid) {
        for (int level = 0; level < m_height; ++level) {
            // Above the new node's height, the last node of a level is the one that preceded the
            // key there.
            m_tail[level] = level <= top ? node : preceding[level];
            m_tailPosition[level] = level <= top ? position + 1 : precedingPosition[level];
        }
    }
    return nullptr;
}

void IndexableSkipList::appendLast(FramePtr value) {
    // A key after the last one (loading a file, adding with the counter): the nodes before it are
    // the last nodes of every level, and no node follows it at any level, so only the levels of
    // the new node change.
    Node* node = newNode(std::move(value), m_tail, m_tailPosition);
    const int top = node->levels - 1;
    Link* links = node->links();
    for (int level = 0; level <= top; ++level) {
        // Example: 10 entries and this level's tail at position 6, so the new node lands at 11
        // with width 5.
        links[level].width = m_length - m_tailPosition[level] + 1;
        m_tail[level]->links()[level].next = node;
        m_tail[level] = node;
        m_tailPosition[level] = m_length + 1;
    }
    ++m_length;
}

FramePtr IndexableSkipList::remove(const Key& key) {
    Node* node = getNode(key);
    if (!node)
        return nullptr;
    // Removal may take the last node, so the cached tail is no longer trusted.
    m_tailValid = false;
    Node* current = m_head;
    for (int level = m_height - 1; level >= 0; --level) {
        while (current->next(level) && defaultKeyComparator(current->next(level)->key(), key) < 0)
            current = current->next(level);
        // Levels above the removed node pass over it; their next node now spans one step fewer.
        if (level >= node->levels) {
            if (Node* next = current->next(level))
                next->links()[level].width -= 1;
        } else {
            Node* following = node->next(level);
            // The following node takes over the removed node's span less itself: widths 3 and 2
            // become 4.
            current->links()[level].next = following;
            if (following)
                following->links()[level].width += node->links()[level].width - 1;
        }
    }
    // Only the top level is checked, so the height shrinks by at most one per removal and never
    // below 1.
    if (m_height > 1 && node->levels == m_height && m_head->next(m_height - 1) == nullptr)
        --m_height;
    --m_length;
    FramePtr value = std::move(node->value);
    release(node);
    return value;
}

IndexableSkipList::Node* IndexableSkipList::getNodeAt(std::size_t position) const {
    // Positions here are 0-based; the node at position p has list position p + 1.
    if (position >= m_length)
        throw std::out_of_range("Index out of range: " + std::to_string(position) + " (length " +
                                std::to_string(m_length) + ")");
    // Widths along a path sum to the position + 1: stop just before the node sought.
    const Node* current = m_head;
    std::size_t remaining = position;
    for (int level = m_height - 1; level >= 0; --level) {
        Node* next = current->next(level);
        // Example, position 1 over level-0 widths of 1: one step to the first node leaves 0, and
        // next(0) is the second entry.
        while (next && remaining >= next->links()[level].width) {
            remaining -= next->links()[level].width;
            current = next;
            next = current->next(level);
        }
    }
    return current->next(0);
}

// Nodes are destroyed along level 0, but their memory stays in the blocks until freeBlocks.
void IndexableSkipList::destroyNodes() {
    Node* node = m_head->next(0);
    while (node) {
        Node* next = node->next(0);
        node->~Node();
        node = next;
    }
}

void IndexableSkipList::clear() {
    destroyNodes();
    freeBlocks();
    // Head links are reset so no level points into freed blocks.
    for (int level = 0; level < kMaxHeight; ++level)
        m_head->links()[level] = Link{};
    m_height = 1;
    m_length = 0;
    m_tailValid = false;
}

} // namespace vorn
