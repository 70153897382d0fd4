// The navigation mesh of a level: when its scene has loaded (at this component's start, once
// every object of the scene is active), the mesh is baked from the scene's enabled colliders.
// Colliders on `walkableLayers` give the floor (their slope decides what is walkable);
// colliders on `obstacleLayers`, and every collider of the objects on the `carve` list (and
// below them), are carved out of it with their footprint; triggers and planar colliders take
// no part. The agent's size comes from `settings`. Disabling the surface (the level unloads)
// takes the mesh away.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class NavMeshSurface final : public Component {
public:
    NavBakeSettings settings;  // content field "bake"
    LayerMask walkableLayers = LayerMask::Everything();
    LayerMask obstacleLayers = LayerMask::Nothing();
    std::vector<Ref<GameObject>> carve;  // objects whose colliders are cut out

    void Fields(FieldVisitor& visitor) override;

    // The geometry the mesh is baked from. With `includeInactive` the colliders of a scene that
    // is built but not active count too (tools, benchmarks and content checks bake that way).
    void Gather(NavBuildInput& input, bool includeInactive = false) const;

    // Engine side.
    int worldHandle = -1;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started_ = false;
};

}  // namespace engine
