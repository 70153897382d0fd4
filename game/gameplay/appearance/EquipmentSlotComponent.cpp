#include "game/gameplay/appearance/EquipmentSlotComponent.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quorvel::Rigs::BoneEquipment {

void EquipmentSlotComponent::Equip(Equipment* equipment) {
    if (!equipment || !equipment->slot) return;
    Slot* slot = equipment->slot.Get();
    if (Equipped(slot)) Unequip(slot);
    equipped_[slot] = equipment;
    engine::Transform& t = equipment->transform();
    t.SetParent(&transform(), false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 180, 0});
    OnEquip.Invoke(*equipment);
}

void EquipmentSlotComponent::Equip(engine::GameObject& equipmentObject) {
    Equip(equipmentObject.GetComponent<Equipment>());
}

void EquipmentSlotComponent::Unequip(Slot* slot) {
    const auto it = equipped_.find(slot);
    if (it == equipped_.end()) return;
    engine::Ref<Equipment> mounted = it->second;
    equipped_.erase(it);
    if (!mounted) return;
    OnUnequip.Invoke(*mounted);
    // Off the rig at once, gone at the end of the frame: a fresh copy mounted in the same frame
    // is the only extra on the slot from now on.
    mounted->gameObject().SetActive(false);
    engine::Destroy(mounted->gameObject());
}

Equipment* EquipmentSlotComponent::Equipped(Slot* slot) const {
    const auto it = equipped_.find(slot);
    return it == equipped_.end() ? nullptr : it->second.Get();
}

void EquipmentSlotComponent::Fields(engine::FieldVisitor& v) {
    v.Field("boneSlots", boneSlots);
}

}  // namespace Quorvel::Rigs::BoneEquipment
