// Shared pieces of the character tests: the floating joystick on a 1080x1920 canvas (a 200x200
// base, so with stickOffset 2 the knob's range is 100 pixels a side) and finger helpers, and a
// field of characters built in code (computer-driven ones with their view cones, and mates).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "game/characters/Enemy.h"
#include "game/characters/JoystickManager.h"
#include "game/characters/Player.h"
#include "game/gameplay/Targetable.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace characterstest {

inline const engine::Vector2 kScreenCentre{540, 960};

inline JoystickManager& MakeJoystick() {
    engine::Canvas::SetScreenSize({1080, 1920});
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& area = engine::GameObject::Create("Joystick", canvasObject.transform());
    area.SetActive(false);
    auto& areaRect = area.AddComponent<engine::RectTransform>();
    areaRect.SetAnchorMin({0, 0});
    areaRect.SetAnchorMax({1, 1});
    areaRect.SetSizeDelta({0, 0});
    area.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    auto& base = engine::GameObject::Create("Base", area.transform());
    auto& baseRect = base.AddComponent<engine::RectTransform>();
    baseRect.SetSizeDelta({200, 200});
    auto& baseImage = base.AddComponent<engine::Image>();
    baseImage.raycastTarget = false;
    auto& knob = engine::GameObject::Create("Stick", base.transform());
    auto& knobRect = knob.AddComponent<engine::RectTransform>();
    knobRect.SetSizeDelta({100, 100});
    auto& knobImage = knob.AddComponent<engine::Image>();
    knobImage.raycastTarget = false;
    auto& joystick = area.AddComponent<JoystickManager>();
    joystick.joystickBackground = &baseRect;
    joystick.stick = &knobRect;
    joystick.imagerRenderers = {&baseImage, &knobImage};
    area.SetActive(true);
    return joystick;
}

// A character's view cone: its radius and angle.
struct ViewCone {
    float radius = 8;
    float angle = 360;
};

// A level core test whose characters stand on the "Characters" layer with "Obstacles" blocking
// their view.
class FieldTest : public gameplay_test::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        engine::PhysicsLayers::Set({"Default", "Obstacles", "Characters"});
    }

    // An inactive character at `at` (under `parent` when given) with its body: a sphere collider
    // of radius 0.4 on "Characters", a Killable, a Targetable and a BallHolder.
    static BallHolder& Body(const std::string& name, engine::Vector3 at,
                            engine::Transform* parent) {
        auto& o =
            parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
        o.SetActive(false);
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<engine::SphereCollider>();
        s.SetRadius(0.4f);
        s.SetLayer("Characters");
        o.AddComponent<Killable>();
        o.AddComponent<Targetable>();
        return o.AddComponent<BallHolder>();
    }

    // A computer-driven character at `at` (under `parent` when given): a body and a view cone on a
    // child "Cone" that grows in 0.05 s. `more` adds components before it starts.
    static Enemy& MakeEnemy(const std::string& name, engine::Vector3 at, ViewCone view = {},
                            engine::Transform* parent = nullptr,
                            const std::function<void(engine::GameObject&)>& more = nullptr) {
        BallHolder& holder = Body(name, at, parent);
        engine::GameObject& object = holder.gameObject();
        auto& coneObject = engine::GameObject::Create("Cone", object.transform());
        coneObject.SetActive(false);
        auto& cone = coneObject.AddComponent<FieldOfView>();
        cone.viewRadius = view.radius;
        cone.viewAngle = view.angle;
        cone.growDuration = 0.05f;
        cone.targetLayer = engine::LayerMask::Of({"Characters"});
        cone.obstaclesLayer = engine::LayerMask::Of({"Obstacles"});
        cone.currentOwner = &object.transform();
        auto& enemy = object.AddComponent<Enemy>();
        enemy.ballHolder = &holder;
        enemy.fieldOfView = &cone;
        if (more) more(object);
        object.SetActive(true);
        return enemy;
    }
    // Another character at `at` (under `parent` when given): a body, and the user's character
    // when `player`.
    static BallHolder& Mate(const std::string& name, engine::Vector3 at, bool player = false,
                            engine::Transform* parent = nullptr) {
        BallHolder& holder = Body(name, at, parent);
        engine::GameObject& object = holder.gameObject();
        holder.isPlayer = player;
        if (player) object.AddComponent<Player>();
        object.SetActive(true);
        return holder;
    }
};

}  // namespace characterstest
