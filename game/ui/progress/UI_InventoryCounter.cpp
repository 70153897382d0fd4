/*
 * Keeps a text in step with one inventory item's count. Change events carry the new value while
 * the component lives, and enabling it reads the current count from the inventory.
 */
#include "game/ui/progress/UI_InventoryCounter.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/progression/inventory/ItemId.h"
#include "game/progression/inventory/PlayerInventory.h"

namespace UI {

void UI_InventoryCounter::Fields(engine::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("itemId", itemId);
    v.Field("id", id);
}

// A set itemId takes precedence over the plain id string.
std::string UI_InventoryCounter::Id() const {
    if (const Inventory::ItemId* item = itemId.Get()) return item->Id();
    return id;
}

void UI_InventoryCounter::Awake() {
    // Listens while it lives, also while hidden, so it never shows a stale count.
    modify_ = {Inventory::PlayerInventory::OnModify(),
               [this](const std::string& changed, int, int newValue) {
                   // The event reports changes to other items too, so the id is compared at each
                   // change.
                   if (changed == Id()) UpdateText(newValue);
               }};
}

void UI_InventoryCounter::OnEnable() {
    // Before the inventory is initialised the text is left as it is.
    if (Inventory::PlayerInventory::IsInitialized()) {
        UpdateText(Inventory::PlayerInventory::Get(Id()));
    }
}

void UI_InventoryCounter::UpdateText(int newValue) {
    engine::Text* t = text.Get() ? text.Get() : gameObject().GetComponent<engine::Text>();
    if (t) t->SetText(std::to_string(newValue));
}

}  // namespace UI
