#include "store/IndexableSkipList.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vorn {

IndexableSkipList::IndexableSkipList()
    : m_head(allocate(kMaxHeight, nullptr)), m_random(std::random_device{}()) {}

IndexableSkipList::~IndexableSkipList() {
    freeNodes();
    release(m_head);
}

IndexableSkipList::Node* IndexableSkipList::allocate(int levels, FramePtr value) {
    void* memory = ::operator new(sizeof(Node) + static_cast<std::size_t>(levels) * sizeof(Link));
    auto* node = new (memory) Node{std::move(value), levels};
    for (int level = 0; level < levels; ++level)
        new (node->links() + level) Link{};
    return node;
}

void IndexableSkipList::release(Node* node) {
    node->~Node();
    ::operator delete(node);
}

bool IndexableSkipList::coinFlip() {
    if (m_bitsLeft == 0) {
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
    Node* candidate = current->next(0);
    if (candidate && defaultKeyComparator(candidate->key(), key) == 0)
        return candidate;
    return nullptr;
}

FramePtr IndexableSkipList::insert(const Key& key, FramePtr value) {
    // One walk from the head finds, on every level, the last node before the key and its
    // position; the new node's links and widths follow from these without walking again.
    Node* preceding[kMaxHeight];
    std::size_t precedingPosition[kMaxHeight];
    std::size_t position = 0; // level-0 steps from the head to the node before the key
    if (m_tailValid && m_length > 0 && defaultKeyComparator(m_tail[0]->key(), key) < 0) {
        // A key after the last one (loading a file, adding with the counter): the nodes before
        // it are the last nodes of every level, known from the previous append.
        std::copy(m_tail, m_tail + m_height, preceding);
        std::copy(m_tailPosition, m_tailPosition + m_height, precedingPosition);
        position = m_length;
    } else {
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
        if (Node* existing = current->next(0); existing && defaultKeyComparator(existing->key(), key) == 0) {
            FramePtr old = std::move(existing->value);
            existing->value = std::move(value);
            return old;
        }
    }

    int top = 0;
    while (!coinFlip() && top < kMaxHeight - 1)
        ++top;
    if (top >= m_height) {
        top = m_height;
        preceding[top] = m_head;
        precedingPosition[top] = 0;
        ++m_height;
    }

    Node* node = allocate(top + 1, std::move(value));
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
        links[level].width = position - precedingPosition[level] + 1;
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
            m_tail[level] = level <= top ? node : preceding[level];
            m_tailPosition[level] = level <= top ? position + 1 : precedingPosition[level];
        }
    }
    return nullptr;
}

FramePtr IndexableSkipList::remove(const Key& key) {
    Node* node = getNode(key);
    if (!node)
        return nullptr;
    m_tailValid = false;
    Node* current = m_head;
    for (int level = m_height - 1; level >= 0; --level) {
        while (current->next(level) && defaultKeyComparator(current->next(level)->key(), key) < 0)
            current = current->next(level);
        if (level >= node->levels) {
            if (Node* next = current->next(level))
                next->links()[level].width -= 1;
        } else {
            Node* following = node->next(level);
            current->links()[level].next = following;
            if (following)
                following->links()[level].width += node->links()[level].width - 1;
        }
    }
    if (m_height > 1 && node->levels == m_height && m_head->next(m_height - 1) == nullptr)
        --m_height;
    --m_length;
    FramePtr value = std::move(node->value);
    release(node);
    return value;
}

IndexableSkipList::Node* IndexableSkipList::getNodeAt(std::size_t position) const {
    if (position >= m_length)
        throw std::out_of_range("Index out of range: " + std::to_string(position) + " (length " +
                                std::to_string(m_length) + ")");
    // Widths along a path sum to the position + 1: stop just before the node sought.
    const Node* current = m_head;
    std::size_t remaining = position;
    for (int level = m_height - 1; level >= 0; --level) {
        Node* next = current->next(level);
        while (next && remaining >= next->links()[level].width) {
            remaining -= next->links()[level].width;
            current = next;
            next = current->next(level);
        }
    }
    return current->next(0);
}

void IndexableSkipList::freeNodes() {
    Node* node = m_head->next(0);
    while (node) {
        Node* next = node->next(0);
        release(node);
        node = next;
    }
}

void IndexableSkipList::clear() {
    freeNodes();
    for (int level = 0; level < kMaxHeight; ++level)
        m_head->links()[level] = Link{};
    m_height = 1;
    m_length = 0;
    m_tailValid = false;
}

} // namespace vorn
