/*
 * Routes equipment to the component that owns its slot. A map from slot to component, built once
 * on first use, serves both directions: Equip looks up the slot that the template names, Unequip
 * the slot it is given. The components' own equip and unequip events are passed on through this
 * controller's events, so a listener can subscribe here instead of to each component.
 */
#include "game/gameplay/appearance/EquipmentController.h"

#include <set>

#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"

namespace Quorvel::Rigs::BoneEquipment {

void EquipmentController::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    std::set<const EquipmentSlotComponent*> listened;
    for (const auto& ref : slotsComponents) {
        EquipmentSlotComponent* component = ref.Get();
        if (!component) continue;
        for (const auto& slot : component->boneSlots) {
            if (!slot) continue;
            // A slot has one owner, so naming it in two components, or twice in one, is an error
            // instead of a silent overwrite.
            if (slotToComponent_.contains(slot.Get())) {
                throw engine::GameError("EquipmentController on " + gameObject().GetPath() +
                                        ": slot " + slot->GetName() + " is listed twice");
            }
            slotToComponent_[slot.Get()] = component;
        }
        // A component without slots can be listed twice and never reach the throw above; the set
        // still gives it one pair of forwards, so its events are not passed on twice.
        if (listened.insert(component).second) {
            forwards_.emplace_back(component->OnEquip, [this](Equipment& e) { OnEquip.Invoke(e); });
            forwards_.emplace_back(component->OnUnequip,
                                   [this](Equipment& e) { OnUnequip.Invoke(e); });
        }
    }
}

const std::map<const Slot*, engine::Ref<EquipmentSlotComponent>>&
EquipmentController::SlotToComponent() {
    Initialize();
    return slotToComponent_;
}

Equipment* EquipmentController::Equip(engine::GameObject* equipmentTemplate) {
    Initialize();
    if (!equipmentTemplate) return nullptr;
    // The template and its slot's owner are both checked before a copy is made, so these errors
    // leave no stray object behind. A null template is no error and returns null.
    const Equipment* source = equipmentTemplate->GetComponent<Equipment>();
    if (!source || !source->slot) {
        throw engine::GameError("EquipmentController on " + gameObject().GetPath() + ": " +
                                equipmentTemplate->GetName() + " carries no Equipment with a slot");
    }
    const auto it = slotToComponent_.find(source->slot.Get());
    if (it == slotToComponent_.end() || !it->second) {
        throw engine::GameError("EquipmentController on " + gameObject().GetPath() +
                                ": no slot component takes " + source->slot->GetName());
    }
    engine::GameObject& copy = engine::Prefabs::Instantiate(*equipmentTemplate, &transform());
    copy.SetActive(true);
    Equipment* mounted = copy.GetComponent<Equipment>();
    it->second->Equip(mounted);
    return mounted;
}

void EquipmentController::Unequip(Slot* slot) {
    Initialize();
    const auto it = slotToComponent_.find(slot);
    // An unknown slot, or one whose component is gone, is ignored here, while Equip throws for it.
    if (it == slotToComponent_.end() || !it->second) return;
    it->second->Unequip(slot);
}

// Refills the list but not the map, which is built once: a scan takes effect only if it runs
// before Initialize.
void EquipmentController::ScanForSlotComponentsInChildren() {
    slotsComponents.clear();
    for (EquipmentSlotComponent* c :
         gameObject().GetComponentsInChildren<EquipmentSlotComponent>(true)) {
        slotsComponents.emplace_back(c);
    }
}

void EquipmentController::Fields(engine::FieldVisitor& v) {
    v.Field("slotsComponents", slotsComponents);
}

}  // namespace Quorvel::Rigs::BoneEquipment
