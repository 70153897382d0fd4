// A countable item (coins, keys, ...): a settings asset without fields whose name is the item's
// id, in the inventory and in the save file.
#pragma once

#include <string>

#include "engine/content/Asset.h"

namespace Inventory {

class ItemId : public engine::Asset {
public:
    [[nodiscard]] const std::string& Id() const { return GetName(); }
};

}  // namespace Inventory
