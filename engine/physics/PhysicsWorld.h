// The physics world of the loaded scenes: one Bullet world, stepped once per fixed step of the
// engine (Attach), with the bodies and colliders that enabled components put into it. Game code
// reaches it through Physics (the queries) and the components; this class is the engine side.
//
// [SECTION] One step (Step):
//   1. build what components added or changed since the last step;
//   2. follow Transforms that code moved: static and kinematic colliders, teleported bodies;
//   3. drag on every dynamic body, v *= 1 / (1 + drag * dt);
//   4. stepSimulation(dt, 0): exactly one step of dt;
//   5. write dynamic bodies back to their Transforms (a non-finite result is undone);
//   6. trigger contacts: enter, then stay, then exit, each to the listeners of both sides.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class Engine;

class PhysicsWorld {
public:
    // Triangles of a mesh by name for mesh colliders; false when the name is unknown.
    using MeshSource = std::function<bool(std::string_view name, std::vector<Vector3>& positions,
                                          std::vector<std::uint32_t>& indices)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Steps this world on every fixed step of `engine`, after FixedUpdate, until destroyed.
    void Attach(Engine& engine);
    // One fixed step of `dt` seconds (see the section above).
    void Step(float dt);

    [[nodiscard]] Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    void SetMeshSource(MeshSource source);
    // The triangles of a mesh by name, from the mesh source; false when it does not know it.
    bool MeshTriangles(std::string_view name, std::vector<Vector3>& positions,
                       std::vector<std::uint32_t>& indices) const;

    // The closest hit along the ray within maxDistance on `mask`; false when nothing is hit,
    // when the direction is zero or anything is not finite.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, const LayerMask& mask, QueryTriggers triggers);
    // Colliders on `mask` that overlap the sphere, in the order the world finds them, at most
    // results.size() of them (further ones are dropped); returns how many were written.
    // Allocates nothing of its own.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      const LayerMask& mask, QueryTriggers triggers);

    // Counts for tests and benchmarks.
    [[nodiscard]] int BodyCount() const;
    [[nodiscard]] int ColliderCount() const;
    [[nodiscard]] int TriggerPairCount() const;
    [[nodiscard]] std::uint64_t StepCount() const;

    // Engine side, called by the components.
    int AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    int AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    [[nodiscard]] Vector3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const Vector3& v);
    [[nodiscard]] Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const Vector3& w);
    void AddForce(Rigidbody& body, const Vector3& force, ForceMode mode);
    void Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    // The body a collider is part of (or whose trigger it is), or null.
    [[nodiscard]] Rigidbody* AttachedBody(const Collider& collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ScopedSubscription<float> stepping_;
};

}  // namespace engine
