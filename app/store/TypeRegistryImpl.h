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
    explicit TypeRegistryImpl(DebugLog log);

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

protected:
    void log(const std::string& line) const;

private:
    DebugLog m_log;
    std::vector<ResolvedAdapter> m_adapters;
};

} // namespace vorn
