/*
 * Gives one value type a typed face over BoxBaseImpl by converting between the caller's Stored
 * type and Value on the way in and out. Every operation forwards to the untyped base. When T is
 * Value, the conversions pass values through unchanged. For a record type, records are wrapped in
 * a Value and read back with dynamic_pointer_cast. Values is a lazy view over the keystore index
 * that converts each entry only when it is dereferenced.
 */
#pragma once

#include "store/BoxBaseImpl.h"
#include "store/Record.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace vorn {

// A box of one value type: records of type T (shared as std::shared_ptr<const T>), or any value
// when T is Value.
template <class T> class BoxImpl : public BoxBaseImpl {
    // Checked at compile time, so any other T fails to build.
    static_assert(std::is_same_v<T, Value> || std::is_base_of_v<Record, T>,
                  "a box holds Values or records derived from vorn::Record");

public:
    static constexpr bool kDynamic = std::is_same_v<T, Value>;
    using Stored = std::conditional_t<kDynamic, Value, std::shared_ptr<const T>>;
    // What a lookup answers: an empty optional, or a null record, when the key is absent.
    using Found = std::conditional_t<kDynamic, std::optional<Value>, std::shared_ptr<const T>>;

    using BoxBaseImpl::BoxBaseImpl;

    static Value toValue(Stored value) {
        if constexpr (kDynamic)
            return value;
        else
            return Value(std::move(value));
    }
    static std::vector<std::pair<Key, Value>> valuesOf(std::vector<std::pair<Key, Stored>> entries) {
        std::vector<std::pair<Key, Value>> values;
        values.reserve(entries.size());
        for (auto& [key, value] : entries)
            values.emplace_back(key, toValue(std::move(value)));
        return values;
    }
    static Stored fromValue(const Value& value) {
        if constexpr (kDynamic)
            return value;
        else
            return std::dynamic_pointer_cast<const T>(value.record());
    }

    Pending<std::int64_t> addAsync(Stored value) { return addValueAsync(toValue(std::move(value))); }
    Pending<void> putAsync(const Key& key, Stored value) {
        return putValueAsync(key, toValue(std::move(value)));
    }
    Pending<void> putAllAsync(std::vector<std::pair<Key, Stored>> entries) {
        return putAllValuesAsync(valuesOf(std::move(entries)));
    }
    std::int64_t add(Stored value) { return addValue(toValue(std::move(value))); }
    void put(const Key& key, Stored value) { putValue(key, toValue(std::move(value))); }
    // Converts the same way valuesOf does, then waits for the write to complete.
    void putAll(std::vector<std::pair<Key, Stored>> entries) {
        std::vector<std::pair<Key, Value>> values;
        values.reserve(entries.size());
        for (auto& [key, value] : entries)
            values.emplace_back(key, toValue(std::move(value)));
        putAllValues(std::move(values));
    }
    Found get(const Key& key) const {
        auto value = getValue(key);
        if (!value)
            return Found{};
        return fromValue(*value);
    }

    // The values in key order, walked over the index as they are iterated.
    class Values {
    public:
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Stored;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            // A box of any values hands out the stored value itself rather than a copy of it.
            using reference = std::conditional_t<kDynamic, const Value&, Stored>;
            const_iterator() = default;
            explicit const_iterator(IndexableSkipList::const_iterator it) : m_it(it) {}
            // The frame's value is dereferenced without a check, so this relies on each frame in
            // the index holding a value.
            reference operator*() const {
                if constexpr (kDynamic)
                    return *(*m_it)->value;
                else
                    return fromValue(*(*m_it)->value);
            }
            const_iterator& operator++() {
                ++m_it;
                return *this;
            }
            const_iterator operator++(int) {
                auto copy = *this;
                ++m_it;
                return copy;
            }
            // Two iterators are equal exactly when their index iterators are, which is how end()
            // is detected.
            bool operator==(const const_iterator&) const = default;

        private:
            IndexableSkipList::const_iterator m_it;
        };

        // Holds a reference to the index, not a copy, so it sees the index as it is when iterated
        // and must not outlive the box's keystore.
        explicit Values(const IndexableSkipList& index) : m_index(index) {}
        const_iterator begin() const { return const_iterator(m_index.begin()); }
        const_iterator end() const { return const_iterator(m_index.end()); }
        // Each element is converted as it is copied, so a record box produces null entries for
        // records that are not a T.
        std::vector<Stored> toList() const { return {begin(), end()}; }

    private:
        const IndexableSkipList& m_index;
    };

    Values values() const {
        // The open check happens only when the view is made; iterating it later is not checked.
        checkOpen();
        return Values(keystore().frames());
    }
};

} // namespace vorn
