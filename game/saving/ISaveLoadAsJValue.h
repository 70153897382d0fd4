// The save contract of a sub-system whose sub-tree is any JSON value, not necessarily an object.
// Declared for sub-systems to come; nothing implements it yet.
#pragma once

#include <string>

#include "game/savefile/SaveCodec.h"

namespace SaveSystem {

class ISaveLoadAsJValue {
public:
    virtual ~ISaveLoadAsJValue() = default;
    [[nodiscard]] virtual int CurrentVersion() const = 0;
    [[nodiscard]] virtual std::string RootKey() const = 0;
    [[nodiscard]] virtual Json GetSave() = 0;
    virtual void Load(const Json& data) = 0;
};

}  // namespace SaveSystem
