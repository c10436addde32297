#pragma once

#include "store/Frame.h"
#include "store/Key.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace vorn {

// An ordered map from key to frame that also finds the entry at a position, in expected
// logarithmic time. Each node keeps per level the number of level-0 steps from its predecessor.
class IndexableSkipList {
public:
    static constexpr int kMaxHeight = 12;

    struct Node;
    struct Link {
        Node* next = nullptr;
        std::size_t width = 0;
    };
    // A node is allocated with exactly as many links as it has levels, right behind it; its key
    // is its frame's key.
    struct Node {
        FramePtr value;
        int levels = 0;
        Link* links() { return reinterpret_cast<Link*>(this + 1); }
        const Link* links() const { return reinterpret_cast<const Link*>(this + 1); }
        Node* next(int level) const { return links()[level].next; }
        const Key& key() const { return value->key; }
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FramePtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const FramePtr*;
        using reference = const FramePtr&;
        const_iterator() = default;
        explicit const_iterator(const Node* node) : m_node(node) {}
        reference operator*() const { return m_node->value; }
        pointer operator->() const { return &m_node->value; }
        const Key& key() const { return m_node->key(); }
        const_iterator& operator++() {
            m_node = m_node->next(0);
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const Node* m_node = nullptr;
    };

    IndexableSkipList();
    ~IndexableSkipList();
    IndexableSkipList(const IndexableSkipList&) = delete;
    IndexableSkipList& operator=(const IndexableSkipList&) = delete;

    std::size_t length() const { return m_length; }
    int height() const { return m_height; }
    const_iterator begin() const { return const_iterator(m_head->next(0)); }
    const_iterator end() const { return const_iterator(); }

    // Returns the value it replaced, or null. The value's key is the key.
    FramePtr insert(const Key& key, FramePtr value);
    // Returns the value it removed, or null.
    FramePtr remove(const Key& key);
    Node* getNode(const Key& key) const;
    // Raises std::out_of_range unless 0 <= position < length.
    Node* getNodeAt(std::size_t position) const;
    void clear();

private:
    // Nodes come from blocks of the list's own: a box of many small records opens with one
    // allocation per block instead of one per record. The memory of a removed node waits in a
    // list of free nodes of its size until the next insert of that size, or until clear.
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    Node* allocate(int levels, FramePtr value);
    void release(Node* node);
    static std::size_t nodeBytes(int levels) {
        return sizeof(Node) + static_cast<std::size_t>(levels) * sizeof(Link);
    }
    bool coinFlip();
    // A node of a random height for the value; when it adds a level to the list, that level
    // starts at the head (its entries in before and beforePosition are set).
    Node* newNode(FramePtr value, Node** before, std::size_t* beforePosition);
    void appendLast(FramePtr value);
    void destroyNodes();
    void freeBlocks();

    Node* m_head;
    std::vector<void*> m_blocks;
    std::size_t m_blockLeft = 0;
    std::byte* m_blockNext = nullptr;
    void* m_free[kMaxHeight] = {}; // per level count: a free node's memory holds the next one's address
    std::mt19937_64 m_random;
    std::uint64_t m_bits = 0;
    int m_bitsLeft = 0;
    int m_height = 1;
    std::size_t m_length = 0;
    // The last node of every level and its position, valid from an insert of a last key until
    // the list changes otherwise; lets keys in ascending order skip the walk from the head.
    Node* m_tail[kMaxHeight] = {};
    std::size_t m_tailPosition[kMaxHeight] = {};
    bool m_tailValid = false;
};

} // namespace vorn
