/*
 * Gives each record the short name of its runtime type, used in error messages. Under the GNU ABI
 * the mangled name is demangled first. The result is then cut to its last component outside
 * template arguments.
 */
#include "store/Record.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace vorn {

std::string Record::recordTypeName() const {
    // Record has a virtual destructor, so typeid reports the most derived type, not Record.
    return shortTypeName(typeid(*this).name());
}

std::string shortTypeName(const char* mangled) {
    std::string name = mangled;
#if defined(__GNUG__)
    int status = 0;
    // The demangler allocates with malloc, so std::free releases it; on a nonzero status the
    // mangled name is kept.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled)
        name = demangled.get();
#endif
    // Keep the last component outside any template argument list.
    int depth = 0;
    std::size_t start = 0;
    // Only a "::" at depth zero moves the start: "a::B<c::D>" gives "B<c::D>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace vorn
