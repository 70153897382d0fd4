// A body the physics world moves. Dynamic bodies integrate velocity, gravity and forces each
// fixed step and write their pose back to the Transform; kinematic bodies follow their
// Transform and push dynamic ones. The shape is the colliders on the object and below it (down
// to the next Rigidbody).
//
// Drag is the engine's linear law, applied by the world before each step:
//   v *= 1 / (1 + drag * dt)          (and the same with angularDrag for the spin)
// Setting the Transform of a body from code teleports it there (its velocity stays).
//
// Values that are not finite never reach the world: such a velocity, force or position is
// refused with a warning, and a body whose state ever turns non-finite is put back where it
// last was, at rest.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / second^2, applied over the next step
    Acceleration,    // distance / second^2, whatever the mass, over the next step
    Impulse,         // mass * distance / second, at once
    VelocityChange,  // distance / second, at once
};

// Axes a body may not move or turn along (bits, combinable).
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    [[nodiscard]] Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // World position and rotation of the body (its Transform's between steps).
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    // Moves the body there at once, velocity kept (also what setting its Transform does).
    void Teleport(const Vector3& position, const Quaternion& rotation);
    void Teleport(const Vector3& position);

    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);  // above 0
    [[nodiscard]] float drag() const { return drag_; }
    void SetDrag(float drag);  // 0 or more
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    [[nodiscard]] int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    [[nodiscard]] bool freezeRotation() const {
        return (constraints_ & kFreezeRotation) == kFreezeRotation;
    }
    void SetFreezeRotation(bool freeze);

    void Fields(FieldVisitor& visitor) override;

    // Engine side: the world's handle (-1 when not in a world) and the values kept while the
    // body is out of the world.
    int worldHandle = -1;
    Vector3 pendingVelocity{0.0f};
    Vector3 pendingAngularVelocity{0.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kFreezeNone;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
