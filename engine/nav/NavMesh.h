// The game's view of navigation: the current engine's navigation world and the queries on its
// mesh. Like physics, the world is one of the engine's services, made with the engine
// (SetUpNavigation), and otherwise the first surface, agent or query creates it on the running
// engine; it goes with the engine.
#pragma once

#include "engine/math/Math.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

class Engine;

class NavMesh {
public:
    [[nodiscard]] static NavigationWorld& World();
    [[nodiscard]] static NavigationWorld* Find();

    // The nearest mesh point on `areaMask` within maxDistance of `source`. Not found: false,
    // hit.hit false and hit.position infinite.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               int areaMask = kNavAllAreas);
    // A random mesh point within `radius` of `center`, drawn from the engine's random source.
    static bool RandomPointAround(const Vector3& center, float radius, Vector3& point,
                                  int areaMask = kNavAllAreas);
};

// The run's navigation world, made for `engine` (replacing one it had) and stepped on its
// fixed step. Call it before
// SetUpPhysics, so agents move before the bodies that follow them are stepped.
NavigationWorld& SetUpNavigation(Engine& engine);

}  // namespace engine
