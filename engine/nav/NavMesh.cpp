/*
 * Holds the one navigation world that the static queries share. World() creates it on demand,
 * while the queries go through Find() and simply fail when there is none.
 */
#include "engine/nav/NavMesh.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
Static<std::shared_ptr<NavigationWorld>> g_world{nullptr};
}  // namespace

NavigationWorld& NavMesh::World() {
    if (!*g_world) SetUpNavigation(Engine::Current());
    return **g_world;
}

NavigationWorld* NavMesh::Find() {
    return g_world->get();
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    // Cleared first, so a miss without a world leaves no stale hit from an earlier call.
    hit = NavMeshHit{};
    NavigationWorld* w = Find();
    return w && w->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::RandomPointAround(const Vector3& center, float radius, Vector3& point, int areaMask) {
    NavigationWorld* w = Find();
    return w && w->RandomPointAround(center, radius, areaMask, point);
}

NavigationWorld& SetUpNavigation(Engine& engine) {
    auto world = std::make_shared<NavigationWorld>();
    // Attached before it is stored: if this throws, g_world keeps what it had.
    world->Attach(engine);
    g_world = std::move(world);
    return **g_world;
}

}  // namespace engine
