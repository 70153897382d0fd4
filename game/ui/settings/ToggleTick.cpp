/*
 * Extends the base toggle so that both ways of changing the state refresh the two objects, while
 * only Set writes the save.
 */
#include "game/ui/settings/ToggleTick.h"

#include "game/saving/GameDataManager.h"

namespace UI {

void ToggleTick::Fields(engine::FieldVisitor& v) {
    BaseToggleComponent::Fields(v);
    v.Field("activeGo", activeGo);
    v.Field("inactiveGo", inactiveGo);
}

void ToggleTick::Awake() {
    BaseToggleComponent::Awake();
    ShowState();
}

void ToggleTick::Set(bool nValue) {
    BaseToggleComponent::Set(nValue);
    ShowState();
    // Saved last: the listeners called by the base Set have by then had their chance to store the
    // new value.
    GameDataManager::Save();
}

void ToggleTick::SetWithoutNotification(bool nValue) {
    BaseToggleComponent::SetWithoutNotification(nValue);
    ShowState();
}

void ToggleTick::ShowState() {
    if (activeGo) activeGo->SetActive(value);
    if (inactiveGo) inactiveGo->SetActive(!value);
}

}  // namespace UI
