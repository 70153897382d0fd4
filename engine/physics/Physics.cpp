/*
 * Finds or makes the current engine's physics world and passes queries on to it. The queries here
 * go through Find and report no hit when there is no world, so they create nothing. World makes a
 * bare one on demand, while SetUpPhysics loads the layer table before it builds the world and
 * gives it the mesh source.
 */
#include "engine/physics/Physics.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

PhysicsWorld& Physics::World() {
    if (PhysicsWorld* world = Find()) return *world;
    Engine& engine = Engine::Current();
    auto world = std::make_unique<PhysicsWorld>();
    // Attach stores the world's address in its step callback; moving the unique_ptr afterwards
    // leaves that address unchanged.
    world->Attach(engine);
    return engine.services().Put(std::move(world));
}

PhysicsWorld* Physics::Find() {
    return Engine::HasCurrent() ? Engine::Current().services().Find<PhysicsWorld>() : nullptr;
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
    // Without the file the layer table stays as it is.
    if (std::filesystem::exists(layers)) PhysicsLayers::Load(layers);
    auto world = std::make_unique<PhysicsWorld>();
    world->Attach(engine);
    world->SetMeshSource(std::move(meshes));
    return engine.services().Put(std::move(world));
}

}  // namespace engine
