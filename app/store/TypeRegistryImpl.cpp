/*
 * Keeps the store's adapters in registration order, each paired with its code in box files, and
 * answers lookups by code or by value with linear scans. Any registration or reset drops the
 * cached snapshot, so the next snapshot() call copies the adapters into a fresh registry without a
 * log.
 */
#include "store/TypeRegistryImpl.h"

#include "store/VornError.h"

namespace vorn {

TypeRegistryImpl::TypeRegistryImpl(DebugLog log, const BoxLookup* lookup)
    : m_log(std::move(log)), m_lookup(lookup) {}

// Each snapshot is built once per state of the adapters and shared: every caller until the next
// change gets the same frozen registry.
std::shared_ptr<const TypeRegistry> TypeRegistryImpl::snapshot() const {
    if (!m_snapshot) {
        auto frozen = std::make_shared<TypeRegistryImpl>(DebugLog(), m_lookup);
        frozen->m_adapters = m_adapters;
        m_snapshot = std::move(frozen);
    }
    return m_snapshot;
}

void TypeRegistryImpl::log(const std::string& line) const {
    if (m_log)
        m_log(line);
}

void TypeRegistryImpl::registerAdapter(std::shared_ptr<const TypeAdapterBase> adapter, bool internal) {
    if (adapter->isCatchAll())
        log("Registering type adapters for dynamic type is must be avoided, otherwise all the write requests "
            "to "
            "Vorn will be handled by given adapter. Please explicitly provide adapter type on "
            "registerAdapter method "
            "to avoid this kind of issues. For example if you want to register MyTypeAdapter for MyType "
            "class you can "
            "call like this: registerAdapter<MyType>(MyTypeAdapter())");
    m_snapshot.reset();
    const int typeId = adapter->typeId();
    int code = typeId;
    // Outside adapters take ids 0 to 223, shifted past the first 32 codes, so id 5 becomes code
    // 37. A code already in use throws here, so only internal registrations reach the replacing
    // loop below with a taken code.
    if (!internal) {
        if (typeId < 0 || typeId > 223)
            throw VornError("TypeId " + std::to_string(typeId) + " not allowed.");
        code = typeId + 32;
        if (findAdapterForTypeId(code))
            throw VornError("There is already a TypeAdapter for typeId " + std::to_string(typeId) + ".");
    }
    for (auto& existing : m_adapters) {
        if (existing.typeCode == code) {
            existing.adapter = std::move(adapter);
            return;
        }
    }
    m_adapters.push_back(ResolvedAdapter{std::move(adapter), code});
}

void TypeRegistryImpl::resetAdapters() {
    m_snapshot.reset();
    m_adapters.clear();
}

// An adapter declared for exactly the value's own type wins, even if it was registered later. Only
// when none matches does the first adapter in registration order that accepts the value answer,
// such as one for a base record type.
const ResolvedAdapter* TypeRegistryImpl::findAdapterForValue(const Value& value) const {
    const std::type_index own = value.ownType();
    for (const auto& resolved : m_adapters) {
        if (resolved.adapter->valueType() == own)
            return &resolved;
    }
    for (const auto& resolved : m_adapters) {
        if (resolved.adapter->accepts(value))
            return &resolved;
    }
    return nullptr;
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForTypeId(int typeCode) const {
    for (const auto& resolved : m_adapters) {
        if (resolved.typeCode == typeCode)
            return &resolved;
    }
    return nullptr;
}

} // namespace vorn
