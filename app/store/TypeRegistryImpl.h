#pragma once

#include "store/StorageBackend.h"
#include "store/TypeRegistry.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace vorn {

// The store's registry of type adapters, kept in registration order.
class TypeRegistryImpl : public TypeRegistry {
public:
    explicit TypeRegistryImpl(DebugLog log, const BoxLookup* lookup = nullptr);

    // Record adapters take type ids 0 ... 223 (code id + 32); internal ones use their id as code.
    void registerAdapter(std::shared_ptr<const TypeAdapterBase> adapter, bool internal = false);
    template <class Adapter>
    requires std::is_base_of_v<TypeAdapterBase, Adapter>
    void registerAdapter(Adapter adapter, bool internal = false) {
        registerAdapter(std::make_shared<const Adapter>(std::move(adapter)), internal);
    }
    bool isAdapterRegistered(int typeId) const { return findAdapterForTypeId(typeId + 32) != nullptr; }
    void resetAdapters();

    const ResolvedAdapter* findAdapterForValue(const Value& value) const override;
    const ResolvedAdapter* findAdapterForTypeId(int typeCode) const override;
    const BoxLookup* boxLookup() const override { return m_lookup; }

    // The adapters as they are now, in a registry of their own that nothing changes: what the file
    // work of a box reads and writes with on its own thread while adapters may still be registered.
    std::shared_ptr<const TypeRegistry> snapshot() const;

protected:
    void log(const std::string& line) const;

private:
    DebugLog m_log;
    const BoxLookup* m_lookup;
    std::vector<ResolvedAdapter> m_adapters;
    mutable std::shared_ptr<const TypeRegistry> m_snapshot; // until the adapters change
};

} // namespace vorn
