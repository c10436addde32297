/*
 * Resolves a list of keys into the values stored in one named box, lazily and once. delegate()
 * looks the box up through the store by its lowercased name, fetches each key's value, and caches
 * the results in m_delegate. Every read accessor (length, first, last, elementAt, contains, join,
 * iteration) goes through delegate(), so the first access raises VornError when the box is not
 * open, and later accesses reuse the cached values. The two Latin-1 helpers convert between the
 * one-byte-per-character form of the box name and the UTF-8 form held in m_boxName.
 */
#include "store/VornListImpl.h"

#include "store/BoxBaseImpl.h"
#include "store/TypeRegistry.h"
#include "store/VornError.h"

#include <algorithm>
#include <stdexcept>

namespace vorn {

VornListImpl::VornListImpl(const BoxLookup* store, std::string boxName, std::vector<Key> keys)
    : m_store(store), m_boxName(std::move(boxName)), m_keys(std::move(keys)) {}

// Bytes below 0x80 pass through unchanged, and every other byte becomes two UTF-8 bytes: 0xE9
// gives 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 | 0x29).
std::string VornListImpl::latin1ToUtf8(const std::string& latin1) {
    std::string out;
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string VornListImpl::boxNameLatin1() const {
    std::string out;
    for (std::size_t i = 0; i < m_boxName.size(); ++i) {
        const auto b = static_cast<unsigned char>(m_boxName[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < m_boxName.size()) {
            // Only the lead bytes 0xC2 and 0xC3 encode U+0080..U+00FF. Their low two bits are the
            // top two bits of the character, so 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. The ++i
            // consumes the continuation byte.
            out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(m_boxName[++i]) & 0x3F));
        } else {
            // Any other non-ASCII byte ends up here, and so does 0xC2 or 0xC3 when it is the last
            // byte.
            throw VornError("Box names in key lists are limited to characters up to U+00FF.");
        }
    }
    return out;
}

const std::vector<Value>& VornListImpl::delegate() const {
    if (m_delegate)
        return *m_delegate;
    if (!m_box) {
        // The box is found once and kept in m_box, using the lowercased name, so a list naming
        // "BookShelf" resolves to the box "bookshelf".
        std::string lower = m_boxName;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        m_box = m_store ? m_store->getBoxWithoutCheckInternal(lower) : nullptr;
        if (!m_box)
            throw VornError("To use this list, you have to open the box \"" + m_boxName + "\" first.");
    }
    std::vector<Value> resolved;
    for (const auto& key : m_keys) {
        // Openness is checked per key, so an empty key list yields an empty list without touching
        // the box.
        if (!m_box->isOpen())
            throw VornError("Box has already been closed.");
        // Keys with no stored value are skipped, so length() can be smaller than keys().size().
        if (auto value = m_box->getValue(key))
            resolved.push_back(std::move(*value));
    }
    // The list is cached only after every key has resolved; a throw above leaves m_delegate empty,
    // and the next call tries again.
    m_delegate = std::move(resolved);
    return *m_delegate;
}

const Value& VornListImpl::first() const {
    // isEmpty() itself resolves the list, so this can throw VornError before out_of_range.
    if (isEmpty())
        throw std::out_of_range("No element");
    return delegate().front();
}

const Value& VornListImpl::last() const {
    if (isEmpty())
        throw std::out_of_range("No element");
    return delegate().back();
}

const Value& VornListImpl::elementAt(std::size_t index) const {
    // vector::at throws std::out_of_range for any index at or past length().
    return delegate().at(index);
}

bool VornListImpl::contains(const Value& value) const {
    const auto& d = delegate();
    return std::find(d.begin(), d.end(), value) != d.end();
}

std::string VornListImpl::join(const std::string& separator) const {
    std::string out;
    // The separator goes only between values: a, b and c joined with ", " give "a, b, c", and an
    // empty list gives "".
    bool first = true;
    for (const auto& v : delegate()) {
        if (!first)
            out += separator;
        first = false;
        out += v.toString();
    }
    return out;
}

} // namespace vorn
