// Settings assets by name. At start the database indexes content/assets/**/*.json and
// content/resources/**/*.json; an asset's name is its file's stem and must be unique across both
// trees. An asset file is
//
//   { "type": "GameStatesManager", "fields": { "autoInitialize": true } }
//
// with "type" registered in AssetTypes. An asset is created on its first lookup and lives for the
// run (until the engine is torn down). Asset references in fields are names; an asset may also
// reference a prefab ({"prefab": "Coin"}). References may form cycles: an asset is created and
// listed before its fields are read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/GameError.h"

namespace engine {

class AssetDatabase {
public:
    // Scans the two trees under the content root; an error names both files of a duplicate name.
    // Lookups index on first use when this was not called.
    static void Index();

    // The asset; an error when there is none of that name or it is not a T.
    template <class T>
    static T& Load(std::string_view name) {
        Asset& asset = LoadAsset(name);
        if (T* typed = dynamic_cast<T*>(&asset)) return *typed;
        throw GameError(WrongType(asset, typeid(T)));
    }
    // The asset, or null when there is none of that name; an error when it is not a T.
    template <class T>
    static T* Find(std::string_view name) {
        Asset* asset = FindAsset(name);
        if (!asset) return nullptr;
        if (T* typed = dynamic_cast<T*>(asset)) return typed;
        throw GameError(WrongType(*asset, typeid(T)));
    }

    static Asset& LoadAsset(std::string_view name);
    static Asset* FindAsset(std::string_view name);
    [[nodiscard]] static bool Contains(std::string_view name);
    // Whether the asset's file is under content/resources/.
    [[nodiscard]] static bool IsResource(std::string_view name);
    // Every indexed name, sorted.
    [[nodiscard]] static std::vector<std::string> Names();
    // The names of resources whose file is under content/resources/<folder>/ (every resource for
    // an empty folder), sorted.
    [[nodiscard]] static std::vector<std::string> ResourceNames(std::string_view folder = {});
    // The file of an indexed asset (empty when there is none).
    [[nodiscard]] static std::filesystem::path FileOf(std::string_view name);

    // "content/assets/X.json: asset "X" is a A, not a B".
    static std::string WrongType(const Asset& asset, const std::type_info& wanted);
};

}  // namespace engine
