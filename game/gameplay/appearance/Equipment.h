// The component of a mountable extra (a hat, a tail): the slot it goes on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/appearance/Slot.h"

namespace Quorvel::Rigs::BoneEquipment {

class Equipment : public engine::Component {
public:
    engine::Ref<Slot> slot;

    [[nodiscard]] Slot* GetSlot() const { return slot.Get(); }
    // Copies the target's world position and rotation and its local scale.
    void CopyTransform(const engine::Transform& target);
    // Local position (x, y, z) -> (-x, y, -z), and a half turn about the vertical.
    void Mirror();

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Quorvel::Rigs::BoneEquipment
