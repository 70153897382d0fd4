// The save contract of one sub-system: it builds its own JSON sub-tree and reads it back.
#pragma once

#include "game/savefile/SaveCodec.h"

namespace SaveSystem {

class IJson {
public:
    virtual ~IJson() = default;
    // A new JSON object with the sub-system's members.
    [[nodiscard]] virtual Json GetSave() = 0;
    // Reads the members back; a member that is missing (or of the wrong kind) leaves its field.
    virtual void Load(const Json& data) = 0;
};

}  // namespace SaveSystem
