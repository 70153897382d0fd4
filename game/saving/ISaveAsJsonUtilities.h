// The shared steps of saving and loading one sub-tree of the save document.
#pragma once

#include "game/saving/ISaveLoadAsJson.h"

namespace SaveSystem {

struct ISaveAsJsonUtilities {
    static constexpr const char* VersionKey = "VERSION";

    // Whether `data` was written by an older version of `source`. A sub-tree without "VERSION"
    // is a GameError ("El archivo NO contiene la VersionKey ...").
    [[nodiscard]] static bool IsOldVersion(const ISaveLoadAsJson& source, const Json& data);
    // Adds `source`'s sub-tree, with "VERSION" set, to `mainData` under its root key.
    static void SaveData(ISaveLoadAsJson& source, Json& mainData);
    // Hands `source` its sub-tree from `mainData`; a missing root key leaves `source` as it is.
    static void LoadData(ISaveLoadAsJson& source, const Json& mainData);
};

}  // namespace SaveSystem
