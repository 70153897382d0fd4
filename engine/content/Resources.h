// The named-resource store: the assets under content/resources/, by name. Assets under
// content/assets/ are not visible here, even though the AssetDatabase holds both.
#pragma once

#include <string>
#include <string_view>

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
};

}  // namespace engine
