/*
 * Draws the key count as slot sprites and an optional number, reading it afresh from the inventory
 * on each update. Awake subscribes to four events that all end in UpdateCounter, and isPlaying
 * decides whether an inventory change may redraw the row.
 */
#include "game/ui/rewards/UI_KeysCounter.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/ui/canvas/Main.h"

namespace UI {

using Inventory::PlayerInventory;

void UI_KeysCounter::Fields(engine::FieldVisitor& v) {
    v.Field("images", images);
    v.Field("empty", empty);
    v.Field("full", full);
    v.Field("keyItemId", keyItemId);
    v.Field("countText", countText);
}

void UI_KeysCounter::Awake() {
    modify_ = {PlayerInventory::OnModify(), [this](const std::string& id, int, int) {
                   // The event reports other items too, so the id must match the one shown: that
                   // of keyItemId, or the inventory's keys without it.
                   if (!isPlaying && PlayerInventory::IsInitialized() &&
                       id == (keyItemId ? keyItemId->Id() : PlayerInventory::KeysId()))
                       UpdateCounter();
               }};
    getKey_ = {Canvas::Main::OnGetKey(), [this] { UpdateCounter(); }};
    gameplayStart_ = {GameplayEvents::OnGameplayStart(), [this] {
                          isPlaying = true;
                          UpdateCounter();
                      }};
    gameplayEnd_ = {GameplayEvents::OnGameplayEnd(), [this] {
                        isPlaying = false;
                        UpdateCounter();
                    }};
}

int UI_KeysCounter::Keys() const {
    // Zero until the inventory exists, so enabling the counter early draws an empty row.
    if (!PlayerInventory::IsInitialized()) return 0;
    return keyItemId ? PlayerInventory::Get(*keyItemId) : PlayerInventory::GetKeys();
}

void UI_KeysCounter::UpdateCounter() {
    const int k = Keys();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // With three slots and k = 2, slots 0 and 1 are full and slot 2 is empty. With k = 5 all
        // three are full, and only the text tells the real count.
        if (images[i]) images[i]->sprite = static_cast<int>(i) < k ? full : empty;
    }
    if (countText) countText->SetText(std::to_string(k));
}

engine::Vector3 UI_KeysCounter::GetKeyPosition() const {
    const int k = Keys();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // With k = 1 this is slot 1, or the next one that is set if that reference is null.
        if (static_cast<int>(i) >= k && images[i]) return images[i]->transform().position();
    }
    return engine::Vector3(0.0f);
}

void UI_KeysCounter::OnValidate() {
    for (auto& image : images) {
        if (image) image->sprite = empty;
    }
}

}  // namespace UI
