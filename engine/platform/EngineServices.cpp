/*
 * Sets up the services of an engine and gathers references to them. Make runs the set-up calls
 * unconditionally, while Of looks in the engine's slots first and sets up only what it does not
 * find. Both give physics the same mesh lookup, so colliders resolve names alike on either path.
 */
#include "engine/platform/EngineServices.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/scene/SceneAssets.h"

namespace engine {

namespace {

// Mesh colliders take their triangles from the scene art by mesh name.
bool SceneArtMesh(std::string_view name, std::vector<Vector3>& positions,
                  std::vector<std::uint32_t>& indices) {
    const MeshData* mesh = SceneAssets::FindMesh(name);
    // An unknown name leaves both output vectors as they were; a known one replaces their contents
    // with copies.
    if (!mesh) return false;
    positions = mesh->positions;
    indices = mesh->indices;
    return true;
}

}  // namespace

void EngineServices::Make(Engine& engine) {
    SetUpNavigation(engine);
    SetUpPhysics(engine, engine.config().contentRoot, SceneArtMesh);
    SetUpAudio(engine, false);
    (void)AnalyticsLog::Of(engine);
}

EngineServices EngineServices::Of(Engine& engine) {
    ServiceSlots& slots = engine.services();
    NavigationWorld* navigation = slots.Find<NavigationWorld>();
    if (!navigation) navigation = &SetUpNavigation(engine);
    PhysicsWorld* physics = slots.Find<PhysicsWorld>();
    if (!physics) physics = &SetUpPhysics(engine, engine.config().contentRoot, SceneArtMesh);
    if (!slots.Find<AudioSystem>()) SetUpAudio(engine, false);
    // Audio is looked up again because its slot may have been filled just above; AnalyticsLog::Of
    // makes its own log when absent.
    return {*navigation, *physics, *slots.Find<AudioSystem>(), AnalyticsLog::Of(engine)};
}

}  // namespace engine
