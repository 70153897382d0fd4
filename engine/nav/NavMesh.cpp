/*
 * Static access to the navigation world kept in the current engine's services: queries look it up
 * and return false without one, while World() creates it on demand.
 */
#include "engine/nav/NavMesh.h"

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

NavigationWorld& NavMesh::World() {
    if (NavigationWorld* world = Find()) return *world;
    return SetUpNavigation(Engine::Current());
}

NavigationWorld* NavMesh::Find() {
    return Engine::HasCurrent() ? Engine::Current().services().Find<NavigationWorld>() : nullptr;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    // Reset before the lookup, so a reused `hit` holds no earlier result when there is no world.
    hit = NavMeshHit{};
    NavigationWorld* w = Find();
    return w && w->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::RandomPointAround(const Vector3& center, float radius, Vector3& point, int areaMask) {
    // With no world, `point` keeps the caller's value.
    NavigationWorld* w = Find();
    return w && w->RandomPointAround(center, radius, areaMask, point);
}

NavigationWorld& SetUpNavigation(Engine& engine) {
    auto world = std::make_unique<NavigationWorld>();
    // Attach comes before the move below, which gives up `world`.
    world->Attach(engine);
    return engine.services().Put(std::move(world));
}

}  // namespace engine
