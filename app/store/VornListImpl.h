#pragma once

#include "store/Key.h"
#include "store/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace vorn {

class BoxBaseImpl;
class BoxLookup;

// A read-only list view over the records of another box, named by box name (type code 12).
// The elements are resolved from the open box on first use and kept.
class VornListImpl {
public:
    VornListImpl(const BoxLookup* store, std::string boxName, std::vector<Key> keys);

    const std::string& boxName() const { return m_boxName; }
    // The box name with one byte per character, as the file holds it; VornError above U+00FF.
    std::string boxNameLatin1() const;
    const std::vector<Key>& keys() const { return m_keys; }

    std::size_t length() const { return delegate().size(); }
    bool isEmpty() const { return length() == 0; }
    bool isNotEmpty() const { return !isEmpty(); }
    const Value& first() const;
    const Value& last() const;
    const Value& elementAt(std::size_t index) const;
    const Value& operator[](std::size_t index) const { return elementAt(index); }
    bool contains(const Value& value) const;
    std::vector<Value>::const_iterator begin() const { return delegate().begin(); }
    std::vector<Value>::const_iterator end() const { return delegate().end(); }
    std::vector<Value> toList() const { return delegate(); }
    std::string join(const std::string& separator = "") const;

    static std::string latin1ToUtf8(const std::string& latin1);

private:
    const std::vector<Value>& delegate() const;

    const BoxLookup* m_store;
    std::string m_boxName;
    std::vector<Key> m_keys;
    mutable BoxBaseImpl* m_box = nullptr;
    mutable std::optional<std::vector<Value>> m_delegate;
};

} // namespace vorn
