/*
 * Keeps a body's settings and passes its motion calls to the physics world while it is in one.
 * OnEnable takes the world pointer and registers the body, and OnDisable undoes both. In between,
 * calls reach the world only if the pointer is set and worldHandle is not negative. Otherwise
 * velocities are kept in the pending fields and teleports go straight to the Transform. Setters
 * that take floats check them before storing anything, so a refused value leaves the old state as
 * it was.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

// After OnDisable world_ is null, so this removes only a body that is still registered.
Rigidbody::~Rigidbody() {
    if (worldHandle >= 0 && world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // Written as !(mass_ > 0) so that NaN, which fails every comparison, is caught too; infinity
    // needs the second test. SetMass has the same check, but Fields hands mass_ to the visitor
    // directly.
    if (!(mass_ > 0) || !std::isfinite(mass_)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() + ": mass " + std::to_string(mass_) +
                     " is not above 0; using 1");
        mass_ = 1;
    }
    world_ = &Physics::World();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Must come before the pointer is cleared, as the removal goes through it.
    if (worldHandle >= 0 && world_) world_->RemoveBody(*this);
    world_ = nullptr;
}

void Rigidbody::Changed() {
    if (worldHandle >= 0 && world_) world_->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return worldHandle >= 0 && world_ ? world_->Velocity(*this) : pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() +
                     ": a non-finite velocity was ignored");
        return;
    }
    // Stored even while in a world, though velocity() reads it only outside one.
    pendingVelocity = v;
    if (worldHandle >= 0 && world_) world_->SetVelocity(*this, v);
}

Vector3 Rigidbody::angularVelocity() const {
    return worldHandle >= 0 && world_ ? world_->AngularVelocity(*this) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() +
                     ": a non-finite angular velocity was ignored");
        return;
    }
    pendingAngularVelocity = w;
    if (worldHandle >= 0 && world_) world_->SetAngularVelocity(*this, w);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() + ": a non-finite force was ignored");
        return;
    }
    // Outside a world the force is dropped, not kept for later as a velocity is.
    if (worldHandle >= 0 && world_) world_->AddForce(*this, force, mode);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
    if (!Finite(position) || !Finite(rotation)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() +
                     ": a teleport to a non-finite pose was ignored");
        return;
    }
    if (worldHandle >= 0 && world_) {
        world_->Teleport(*this, position, rotation);
    } else {
        transform().SetPositionAndRotation(position, rotation);
    }
}

void Rigidbody::Teleport(const Vector3& position) {
    Teleport(position, transform().rotation());
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() + ": a mass not above 0 was ignored");
        return;
    }
    mass_ = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    // Zero is allowed, unlike for mass. A negative drag could break the world's divisor 1 + drag *
    // dt: -50 at dt 0.02 makes it 0.
    if (!(drag >= 0) || !std::isfinite(drag)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() +
                     ": a negative or non-finite drag was ignored");
        return;
    }
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) {
        Log::Warning("Rigidbody on " + gameObject().GetPath() +
                     ": a negative or non-finite angular drag was ignored");
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints;
    Changed();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // The rotation bits add up to 112, so position X alone (2) becomes 114 and goes back to 2.
    // Unfreezing also clears rotation axes that were frozen singly.
    SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::Fields(FieldVisitor& visitor) {
    visitor.Field("mass", mass_);
    visitor.Field("drag", drag_);
    visitor.Field("angularDrag", angularDrag_);
    visitor.Field("useGravity", useGravity_);
    visitor.Field("isKinematic", isKinematic_);
    bool freeze = freezeRotation();
    visitor.Field("freezeRotation", freeze);
    // Merged before constraints is visited, so that field starts from the combined bits and has
    // the last word.
    if (freeze) constraints_ |= kFreezeRotation;
    visitor.Field("constraints", constraints_);
}

}  // namespace engine
