// Name <-> type table behind ComponentRegistry and AssetTypes: a factory per registered name and
// the registered name per C++ type. Registering the same pair again is allowed (each Engine's
// set-up registers the game's types); giving a name or a type a second meaning is an error.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameError.h"
#include "engine/core/TypeName.h"

namespace engine::detail {

template <class Base>
class TypeRegistry {
public:
    using Factory = std::unique_ptr<Base> (*)();

    void Add(std::string_view kind, std::string name, const std::type_info& type, Factory factory) {
        if (name.empty()) throw GameError(std::string(kind) + " type names must not be empty");
        if (auto it = byName_.find(name); it != byName_.end()) {
            if (it->second.type == std::type_index(type)) return;
            throw GameError(std::string(kind) + " type name \"" + name + "\" is already " +
                            FullTypeName(*it->second.info));
        }
        if (auto it = byType_.find(std::type_index(type)); it != byType_.end()) {
            throw GameError(FullTypeName(type) + " is already registered as \"" + it->second +
                            "\"");
        }
        byName_.emplace(name, Entry{std::type_index(type), &type, factory});
        byType_.emplace(std::type_index(type), std::move(name));
    }

    [[nodiscard]] bool Has(std::string_view name) const {
        return byName_.find(std::string(name)) != byName_.end();
    }

    // Null when the name is not registered.
    [[nodiscard]] std::unique_ptr<Base> Create(std::string_view name) const {
        auto it = byName_.find(std::string(name));
        if (it == byName_.end()) return nullptr;
        return it->second.factory();
    }

    [[nodiscard]] const std::string* NameOf(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : &it->second;
    }

    void Clear() {
        byName_.clear();
        byType_.clear();
    }

private:
    struct Entry {
        std::type_index type;
        const std::type_info* info;
        Factory factory;
    };
    std::map<std::string, Entry, std::less<>> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace engine::detail
