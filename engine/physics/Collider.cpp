/*
 * Ties a collider component to the physics world: enabling registers it, disabling or destroying
 * removes it, and a setter that changes a field asks for a rebuild through Changed. worldHandle is
 * the key shared with the world, which writes it; while it is -1, Changed, OnDisable and
 * attachedRigidbody leave the world alone.
 */
#include "engine/physics/Collider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // The handle is tested first: a world that is destroyed sets it to -1, and world_ may then
    // point to nothing.
    if (worldHandle >= 0 && world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    world_ = &Physics::World();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (worldHandle >= 0 && world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

void Collider::Changed() {
    // An unregistered collider needs no call, because the world reads its fields when it builds it
    // after AddCollider.
    if (worldHandle >= 0 && world_) world_->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Changed();
}

void Collider::SetPlanar(bool planar) {
    if (planar == planar_) return;
    planar_ = planar;
    Changed();
}

void Collider::SetLayer(std::string name) {
    // Checked before the assignment, so an unknown name leaves the old layer in place.
    if (PhysicsLayers::NameToLayer(name) < 0) {
        throw GameError("Unknown physics layer \"" + name + "\" on " + gameObject().GetPath());
    }
    layerName_ = std::move(name);
    Changed();
}

int Collider::layer() const {
    const int layer = PhysicsLayers::NameToLayer(layerName_);
    // Fields can set a name without a check, and the layer table can change, so the name is looked
    // up on each call.
    if (layer < 0) {
        throw GameError("Unknown physics layer \"" + layerName_ + "\" on " +
                        gameObject().GetPath());
    }
    return layer;
}

void Collider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Warning("Collider on " + gameObject().GetPath() + ": a non-finite centre was ignored");
        return;
    }
    center_ = center;
    Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (worldHandle < 0 || !world_) return nullptr;
    return world_->AttachedBody(*this);
}

void Collider::Fields(FieldVisitor& visitor) {
    visitor.Field("isTrigger", isTrigger_);
    visitor.Field("planar", planar_);
    visitor.Field("layer", layerName_);
    visitor.Field("center", center_);
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
