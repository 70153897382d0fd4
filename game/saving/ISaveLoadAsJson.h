// What the save registry accepts: a sub-system that owns one root key of the save document,
// with a version for converting older sub-trees.
#pragma once

#include <string>

#include "game/saving/IJson.h"

namespace SaveSystem {

class ISaveLoadAsJson : public IJson {
public:
    [[nodiscard]] virtual int CurrentVersion() const = 0;
    [[nodiscard]] virtual std::string RootKey() const = 0;
    // Converts a sub-tree written by an older version. Every version is still 0, so no sub-tree
    // is ever older than its reader and every sub-system throws NotImplemented here.
    virtual void UpdateSaveData(Json& data) = 0;
};

// The error of a conversion hook that has nothing to convert.
[[noreturn]] void ThrowNotImplemented();

}  // namespace SaveSystem
