// A flat walkable level for the navigation node tests: "Level" holding a square "Floor" box of
// side `side` on the "Ground" layer (its top at y = 0) and the navigation surface that bakes it
// for agents of radius 0.5 (the bake happens at the surface's start, in the next frame).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"

namespace ainodestest {

inline engine::GameObject& MakeNavFloor(float side) {
    engine::PhysicsLayers::Set({"Default", "Ground"});
    engine::GameObject& level = engine::GameObject::Create("Level");
    engine::GameObject& floor = engine::GameObject::Create("Floor", level.transform());
    floor.transform().SetPosition({0, -0.5f, 0});
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetSize({side, 1, side});
    box.SetLayer("Ground");
    auto& surface = level.AddComponent<engine::NavMeshSurface>();
    surface.walkableLayers = engine::LayerMask::Of({"Ground"});
    surface.settings.agentRadius = 0.5f;
    return level;
}

}  // namespace ainodestest
