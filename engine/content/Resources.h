// The named-resource store: the assets under content/resources/, by name. Assets under
// content/assets/ are not visible here, even though the AssetDatabase holds both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"

namespace engine {

class Resources {
public:
    // The resource, or null when there is none of that name; an error when it is not a T.
    template <class T>
    static T* Load(std::string_view name) {
        Asset* asset = LoadAsset(name);
        if (!asset) return nullptr;
        if (T* typed = dynamic_cast<T*>(asset)) return typed;
        throw GameError(AssetDatabase::WrongType(*asset, typeid(T)));
    }
    static Asset* LoadAsset(std::string_view name);

    // Every resource of type T under content/resources/<folder>/ (all of them for an empty
    // folder), in name order. Loads each resource there to learn its type.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder = {}) {
        std::vector<T*> out;
        for (const std::string& name : AssetDatabase::ResourceNames(folder)) {
            if (T* typed = dynamic_cast<T*>(AssetDatabase::FindAsset(name))) out.push_back(typed);
        }
        return out;
    }
};

}  // namespace engine
