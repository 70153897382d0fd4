// The game's view of physics: the current engine's world and its queries.
//
// The world is one of the engine's services (Engine::services()), made with the engine by
// SetUpPhysics (the content's layer table, the mesh source for mesh colliders, stepping on the
// engine's fixed step). When none was made, the first component or query that needs a world
// creates a bare one on the running engine, so tests and tools need no set-up of their own. The
// world goes with the engine.
#pragma once

#include <filesystem>
#include <limits>
#include <span>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Engine;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The running engine's world, created on first use.
    [[nodiscard]] static PhysicsWorld& World();
    // The world, or null when none was made or no engine runs (never creates one).
    [[nodiscard]] static PhysicsWorld* Find();

    // The closest collider on `mask` hit by the ray within maxDistance. A zero or non-finite
    // direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        const LayerMask& mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity,
                        const LayerMask& mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Writes the colliders on `mask` that overlap the sphere into `results`, at most its size
    // (the caller's buffer, allocated once); returns how many. Allocates nothing.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius,
                                     std::span<Collider*> results,
                                     const LayerMask& mask = LayerMask::Everything(),
                                     QueryTriggers triggers = QueryTriggers::Collide);
};

// The run's world, made for `engine` (replacing one it had) and stepped on its fixed step, the
// layer table of `contentRoot`/physics/layers.json when the file exists, and `meshes` for mesh
// colliders.
PhysicsWorld& SetUpPhysics(Engine& engine, const std::filesystem::path& contentRoot,
                           PhysicsWorld::MeshSource meshes = {});

}  // namespace engine
