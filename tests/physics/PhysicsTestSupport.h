// A small world for the physics tests: an engine stepped on the fixed step, a layer table, and
// helpers that put boxes, spheres and bodies into it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"

namespace physicstest {

using engine::GameObject;
using engine::Vector3;

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        engine::PhysicsLayers::Set({"Default", "Ground", "Obstacles", "Characters", "Triggers"});
    }

    // One fixed step per frame.
    void Steps(int n) { engine_.StepFrames(n, engine_.time().fixedDeltaTime); }

    static GameObject& Box(const std::string& name, Vector3 position, Vector3 size,
                           const std::string& layer = "Default", bool trigger = false) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetLayer(layer);
        box.SetTrigger(trigger);
        return o;
    }

    // A sphere with a body, no gravity unless asked.
    static GameObject& Ball(const std::string& name, Vector3 position, float radius = 0.5f,
                            const std::string& layer = "Default", bool gravity = false) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.SetUseGravity(gravity);
        auto& s = o.AddComponent<engine::SphereCollider>();
        s.SetRadius(radius);
        s.SetLayer(layer);
        return o;
    }

    engine::Engine engine_;
};

}  // namespace physicstest
