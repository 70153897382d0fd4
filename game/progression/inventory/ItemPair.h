// An amount of one item, set in the editor on pickups and rewards. `id` is what is claimed; it
// is kept equal to the name of `itemId` by OnItemChanged, the editor-time validation step.
#pragma once

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/progression/inventory/ItemId.h"

namespace Inventory {

struct ItemPair {
    engine::Ref<ItemId> itemId;
    std::string id;
    int amount = 0;  // negative takes away

    [[nodiscard]] bool HasItem() const { return static_cast<bool>(itemId); }
    void Claim(bool autoSaveAfter) const;
    void OnItemChanged() {
        if (itemId) id = itemId->Id();
    }

    void Fields(engine::FieldVisitor& v) {
        v.Field("itemId", itemId);
        v.Field("id", id);
        v.Field("amount", amount);
    }
};

}  // namespace Inventory
