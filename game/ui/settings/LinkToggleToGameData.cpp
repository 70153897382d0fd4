/*
 * Awake keeps the first component on the object that implements IToggle, and LoadValue later
 * pushes the saved boolean into it.
 */
#include "game/ui/settings/LinkToggleToGameData.h"

#include "engine/core/GameObject.h"
#include "game/saving/GameDataManager.h"

namespace UI {

void LinkToggleToGameData::Fields(engine::FieldVisitor& v) {
    v.Field("useLocalData", useLocalData);
    v.Field("keys", keys);
}

void LinkToggleToGameData::Awake() {
    for (const auto& component : gameObject().components()) {
        if (auto* toggle = dynamic_cast<IToggle*>(component.get())) {
            iToggle_ = toggle;
            break;
        }
    }
}

void LinkToggleToGameData::LoadValue() {
    if (!iToggle_) return;
    bool stored = false;
    // This goes through Set, so listeners of a BaseToggleComponent run with the loaded value too.
    if (GameDataManager::TryGetValue(keys, useLocalData, stored)) iToggle_->Set(stored);
}

}  // namespace UI
