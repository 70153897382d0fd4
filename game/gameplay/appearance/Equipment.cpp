/*
 * Places a mounted extra, either by copying another transform or by flipping its own pose.
 */
#include "game/gameplay/appearance/Equipment.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Quorvel::Rigs::BoneEquipment {

void Equipment::CopyTransform(const engine::Transform& target) {
    transform().SetPositionAndRotation(target.position(), target.rotation());
    transform().SetLocalScale(target.localScale());
}

void Equipment::Mirror() {
    engine::Transform& t = transform();
    const engine::Vector3 p = t.localPosition();
    t.SetLocalPosition({-p.x, p.y, -p.z});
    // Multiplied on the left, so the turn is about the world's vertical, while the position flips
    // in local space: (1, 2, 3) becomes (-1, 2, -3).
    t.SetRotation(engine::EulerDegrees({0, 180, 0}) * t.rotation());
}

void Equipment::Fields(engine::FieldVisitor& v) {
    v.Field("slot", slot);
}

}  // namespace Quorvel::Rigs::BoneEquipment
