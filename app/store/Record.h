#pragma once

#include <string>

namespace vorn {

// Base of every record type that a TypeAdapter writes into box files. Records are shared as
// std::shared_ptr<const T> and never changed after they are built.
class Record {
public:
    virtual ~Record() = default;
    // The record type's own name, as error messages show it.
    std::string recordTypeName() const;
};

// The name of a C++ type without its namespaces ("tdl::BookInfo" gives "BookInfo").
std::string shortTypeName(const char* mangled);

} // namespace vorn
