// The rig's equipment manager: which slot component takes which slot, mounting copies of
// equipment templates and unmounting by slot. Its OnEquip and OnUnequip report every mount and
// unmount of its slot components exactly once, to whoever listens at the time (the controller
// listens to each component once, however many slots the component accepts).
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/gameplay/appearance/EquipmentSlotComponent.h"

namespace Quorvel::Rigs::BoneEquipment {

class EquipmentController : public engine::Component {
public:
    engine::Event<Equipment&> OnEquip;
    engine::Event<Equipment&> OnUnequip;
    std::vector<engine::Ref<EquipmentSlotComponent>> slotsComponents;

    // Copies the template under the controller and mounts the copy; null templates are
    // ignored. A slot no component accepts is a content error naming it.
    Equipment* Equip(engine::GameObject* equipmentTemplate);
    void Unequip(Slot* slot);
    [[nodiscard]] const std::map<const Slot*, engine::Ref<EquipmentSlotComponent>>&
    SlotToComponent();
    // Editing aid: takes every slot component below it.
    void ScanForSlotComponentsInChildren();

    void Fields(engine::FieldVisitor& v) override;

private:
    void Initialize();

    std::map<const Slot*, engine::Ref<EquipmentSlotComponent>> slotToComponent_;
    std::vector<engine::ScopedSubscription<Equipment&>> forwards_;
    bool initialized_ = false;
};

}  // namespace Quorvel::Rigs::BoneEquipment
