#include "store/IndexableSkipList.h"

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
    if (Node* existing = getNode(key)) {
        FramePtr old = std::move(existing->value);
        existing->value = std::move(value);
        return old;
    }

    int top = 0;
    while (!coinFlip() && top < kMaxHeight - 1)
        ++top;
    if (top >= m_height) {
        top = m_height;
        ++m_height;
    }

    Node* node = allocate(top + 1, std::move(value));
    Link* links = node->links();
    Node* current = m_head;
    for (int level = m_height - 1; level >= 0; --level) {
        while (current->next(level) && defaultKeyComparator(current->next(level)->key(), key) <= 0)
            current = current->next(level);
        if (level > top) {
            if (Node* next = current->next(level))
                next->links()[level].width += 1;
            continue;
        }
        if (level == 0) {
            links[0].width = 1;
        } else {
            std::size_t sum = 0;
            for (const Node* n = current->next(level - 1); n && defaultKeyComparator(n->key(), key) <= 0;
                 n = n->next(level - 1))
                sum += n->links()[level - 1].width;
            for (int l = level; l <= top; ++l)
                links[l].width += sum;
            links[level].width += 1;
        }
        links[level].next = current->next(level);
        current->links()[level].next = node;
    }
    for (int level = 1; level <= top; ++level) {
        if (Node* following = links[level].next)
            following->links()[level].width -= links[level].width - 1;
    }
    ++m_length;
    return nullptr;
}

FramePtr IndexableSkipList::remove(const Key& key) {
    Node* node = getNode(key);
    if (!node)
        return nullptr;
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
}

} // namespace vorn
