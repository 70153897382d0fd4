// An attachment point on a bone: the slots it accepts and what is mounted on each. Mounting
// parents the extra to this node (local position zero, a half turn about the vertical) and
// replaces what was on that slot; unmounting destroys the extra's object.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/gameplay/appearance/Equipment.h"

namespace Quorvel::Rigs::BoneEquipment {

class EquipmentSlotComponent : public engine::Component {
public:
    engine::Event<Equipment&> OnEquip;
    engine::Event<Equipment&> OnUnequip;
    std::vector<engine::Ref<Slot>> boneSlots;  // the slots this bone accepts

    // Mounts `equipment` on its slot (a missing one, or one without a slot, is ignored).
    void Equip(Equipment* equipment);
    void Equip(engine::GameObject& equipmentObject);
    void Unequip(Slot* slot);
    [[nodiscard]] Equipment* Equipped(Slot* slot) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::map<const Slot*, engine::Ref<Equipment>> equipped_;
};

}  // namespace Quorvel::Rigs::BoneEquipment
