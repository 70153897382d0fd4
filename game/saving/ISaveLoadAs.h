// Save contracts for sub-systems that save as another type than a JSON object. Declared for
// sub-systems to come; nothing implements them yet.
#pragma once

#include <string>

#include "game/savefile/SaveCodec.h"

namespace SaveSystem {

template <class T>
class ISaveLoadAs {
public:
    virtual ~ISaveLoadAs() = default;
    [[nodiscard]] virtual T GetSaveData() = 0;
    virtual void LoadSaveData(const T& data) = 0;
};

}  // namespace SaveSystem
