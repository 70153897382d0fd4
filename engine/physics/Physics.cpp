/*
 * Holds the physics world of the running engine and forwards the static queries to it. World
 * creates a bare world on demand, SetUpPhysics puts a configured one in its place, and the queries
 * go through Find, so with no world they report no hit and create nothing.
 */
#include "engine/physics/Physics.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

namespace {
// shared_ptr because a Static resets by copying its initial value back (null here).
Static<std::shared_ptr<PhysicsWorld>> g_world{nullptr};
}  // namespace

PhysicsWorld& Physics::World() {
    if (!*g_world) {
        auto world = std::make_shared<PhysicsWorld>();
        // Attached before it is stored, so a failure here leaves no half-made world behind.
        world->Attach(Engine::Current());
        g_world = std::move(world);
    }
    // The first * reaches the shared_ptr inside the Static, the second the world.
    return **g_world;
}

PhysicsWorld* Physics::Find() {
    return g_world->get();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, const LayerMask& mask, QueryTriggers triggers) {
    PhysicsWorld* world = Find();
    return world && world->Raycast(origin, direction, maxDistance, hit, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const LayerMask& mask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::span<Collider*> results, const LayerMask& mask,
                                   QueryTriggers triggers) {
    PhysicsWorld* world = Find();
    return world ? world->OverlapSphere(center, radius, results, mask, triggers) : 0;
}

PhysicsWorld& SetUpPhysics(Engine& engine, const std::filesystem::path& contentRoot,
                           PhysicsWorld::MeshSource meshes) {
    const auto layers = contentRoot / "physics" / "layers.json";
    // Loaded before the world is made: a bad file throws while the earlier world, if there is one,
    // is still in place.
    if (std::filesystem::exists(layers)) PhysicsLayers::Load(layers);
    auto world = std::make_shared<PhysicsWorld>();
    world->Attach(engine);
    world->SetMeshSource(std::move(meshes));
    g_world = std::move(world);
    return **g_world;
}

}  // namespace engine
