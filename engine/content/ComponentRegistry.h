// Component types that content files may name. The game registers each of its component types
// explicitly at start-up (no static initialisers); the registry resets with the engine.
//
//   engine::ComponentRegistry::Register<Button>("Button");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "registered types are components");
        static_assert(std::is_default_constructible_v<T>, "content creates components by name");
        RegisterFactory(std::move(name), typeid(T),
                        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    static void RegisterFactory(std::string name, const std::type_info& type, Factory factory);

    [[nodiscard]] static bool Has(std::string_view name);
    // A new, unattached component; an error when the name is not registered.
    [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view name);
    // The registered name of a component's type; unregistered types give their short C++ name,
    // and Transform gives "Transform".
    [[nodiscard]] static std::string NameOf(const Component& component);
    // The registered name, or null when the type is not registered.
    [[nodiscard]] static const std::string* RegisteredName(const std::type_info& type);
};

}  // namespace engine
