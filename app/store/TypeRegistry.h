#pragma once

#include "store/TypeAdapter.h"

#include <memory>

namespace vorn {

class BoxBaseImpl;

// An adapter with its type code in box files.
struct ResolvedAdapter {
    std::shared_ptr<const TypeAdapterBase> adapter;
    int typeCode = 0;
};

// Of the store, what a list-of-keys value needs: the open box of a name.
class BoxLookup {
public:
    virtual ~BoxLookup() = default;
    virtual BoxBaseImpl* getBoxWithoutCheckInternal(const std::string& name) const = 0;
};

// What the writer and the reader need of the store's type registry.
class TypeRegistry {
public:
    virtual ~TypeRegistry() = default;
    virtual const ResolvedAdapter* findAdapterForValue(const Value& value) const = 0;
    virtual const ResolvedAdapter* findAdapterForTypeId(int typeCode) const = 0;
    // The store that list-of-keys values read from this registry are bound to; may be null.
    virtual const BoxLookup* boxLookup() const { return nullptr; }
};

} // namespace vorn
