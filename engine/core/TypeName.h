// Readable C++ type names ("GameStates::MainMenuState") for log lines, registries and errors.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The demangled, namespace-qualified name of a type.
std::string FullTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}

// The name without its namespaces ("MainMenuState").
std::string_view ShortTypeName(std::string_view fullName);

template <class T>
std::string_view ShortTypeName() {
    return ShortTypeName(FullTypeName<T>());
}

}  // namespace engine
