// Asset types that asset files may name in their "type" member. Registered explicitly by the
// game at start-up, like components; the table resets with the engine.
//
//   engine::AssetTypes::Register<GameStatesManager>("GameStatesManager");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/content/Asset.h"

namespace engine {

class AssetTypes {
public:
    using Factory = std::unique_ptr<Asset> (*)();

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>, "registered types are assets");
        static_assert(std::is_default_constructible_v<T>, "asset files create assets by name");
        RegisterFactory(std::move(name), typeid(T),
                        []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); });
    }
    static void RegisterFactory(std::string name, const std::type_info& type, Factory factory);

    [[nodiscard]] static bool Has(std::string_view name);
    // A new asset; null when the name is not registered.
    [[nodiscard]] static std::unique_ptr<Asset> Create(std::string_view name);
    // The registered name of an asset's type, or its short C++ name when not registered.
    [[nodiscard]] static std::string NameOf(const Asset& asset);
    [[nodiscard]] static std::string NameOf(const std::type_info& type);
};

}  // namespace engine
