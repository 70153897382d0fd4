/*
 * Demangles compiler type names and cuts their namespaces off.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The result is a view into fullName, which must outlive it.
std::string_view ShortTypeName(std::string_view fullName) {
    // Template arguments may contain "::" themselves; cut at the last separator before any '<'.
    const auto angle = fullName.find('<');
    const auto head = fullName.substr(0, angle);
    // "A::B<C::D>" has the head "A::B" and so yields "B<C::D>".
    const auto pos = head.rfind("::");
    return pos == std::string_view::npos ? fullName : fullName.substr(pos + 2);
}

}  // namespace engine
