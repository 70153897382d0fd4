// The vision cone: who counts as visible (angle, radius, walls, the Targetable flag, the cone's
// own position), the growth from radius 0, the empty announcement when it switches off, targets
// destroyed after a search, the fan mesh stopping at a wall, and the content checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/JsonFieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/perception/FieldOfView.h"
#include "game/gameplay/Targetable.h"
#include "tests/support/ErrorCapture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 50;

// Builds one owner with a cone that stays switched off. A test places its targets and walls, steps
// a frame, switches the cone on and steps on while it grows and searches. Results are read through
// Seen() or through the counters that the two subscriptions keep.
class FieldOfViewTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    // The layer names are set before any collider or mask asks for one by name. The cone's object
    // is inactive before the component is added, so nothing grows while the fields are still being
    // filled in.
    FieldOfViewTest() {
        engine::PhysicsLayers::Set({"Default", "Obstacles", "Characters"});
        owner = &GameObject::Create("Owner");
        // The owner carries a collider on the very layer the cone searches, so every test also has
        // the owner itself as a candidate that must not show up in the results.
        Character(*owner, "Characters");
        auto& coneObject = GameObject::Create("Cone", owner->transform());
        coneObject.SetActive(false);
        cone = &coneObject.AddComponent<FieldOfView>();
        cone->viewRadius = 5;
        cone->viewAngle = 90;
        cone->meshResolution = 0.1f;  // 9 rays
        cone->growDuration = 0.1f;
        cone->targetLayer = engine::LayerMask::Of({"Characters"});
        cone->obstaclesLayer = engine::LayerMask::Of({"Obstacles"});
        cone->currentOwner = &owner->transform();
        // The handler keeps only the size of the last list. Together with the initial -1 in
        // lastCount, this tells "never announced" from "announced as empty".
        cone->OnVisibleTargetsUpdate.Subscribe([this](const FieldOfView::Targets& t) {
            ++updates;
            lastCount = static_cast<int>(t.size());
        });
        cone->OnReady.Subscribe([this] { ++readies; });
    }

    static void Character(GameObject& o, const std::string& layer) {
        auto& s = o.AddComponent<engine::SphereCollider>();
        s.SetRadius(0.4f);
        s.SetLayer(layer);
    }
    GameObject& Target(const std::string& name, Vector3 position) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        Character(o, "Characters");
        return o;
    }
    GameObject& Wall(Vector3 position, Vector3 size) {
        GameObject& o = GameObject::Create("Wall");
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetLayer("Obstacles");
        return o;
    }
    void Frames(int n) { engine.StepFrames(n, kFrame); }
    // Entries may refer to targets destroyed since the search, so each is tested before its name
    // is read. A dead one becomes "<gone>" and still counts toward the size.
    std::vector<std::string> Seen() const {
        std::vector<std::string> names;
        for (const auto& t : cone->VisibleTargets()) {
            names.push_back(t ? t->gameObject().GetName() : "<gone>");
        }
        return names;
    }

    // Declared after quiet_ and before the pointers: the engine exists by the time the constructor
    // body creates objects, and it is torn down while the console is still quiet.
    engine::Engine engine;
    GameObject* owner = nullptr;
    FieldOfView* cone = nullptr;
    int updates = 0;
    int lastCount = -1;
    int readies = 0;
};

TEST_F(FieldOfViewTest, VisibilityTable) {
    // Each hidden case should fail for one reason only. Walled is about 34 degrees off the axis at
    // distance 3.6 and Hidden about 23 degrees at 3.8, so both would be seen without the wall and
    // the flag. Far starts at 5.1 even at the near side of its 0.4 collider.
    struct Case {
        const char* name;
        Vector3 position;
        bool visible;
    };
    // The cone looks along +z from the origin: 90 degrees wide, radius 5.
    const Case cases[] = {
        {"Ahead", {0, 0, 3}, true},         {"Inside", {1, 0, 2}, true},
        {"Edge", {2, 0, 2}, false},  // exactly half the angle: not visible
        {"Behind", {0, 0, -2}, false},      {"Far", {0, 0, 5.5f}, false},  // beyond the radius
        {"Walled", {-2, 0, 3}, false},                                     // a wall stands between
        {"Hidden", {1.5f, 0, 3.5f}, false},                                // untargetable
        {"OnTop", {0, 0, 0}, false},  // on the cone's own position
    };
    for (const Case& c : cases) {
        GameObject& o = Target(c.name, c.position);
        if (std::string(c.name) == "Hidden") o.AddComponent<Targetable>().SetTargetable(false);
    }
    // The wall is centred on the line from the origin to Walled: at z 1.8 that line passes x -1.2.
    // It is narrow enough to leave the lines to Ahead and Inside open.
    Wall({-1.2f, 0, 1.8f}, {0.3f, 2, 0.3f});
    Frames(1);
    cone->gameObject().SetActive(true);
    Frames(20);
    const std::vector<std::string> seen = Seen();
    for (const Case& c : cases) {
        const bool found = std::find(seen.begin(), seen.end(), c.name) != seen.end();
        EXPECT_EQ(found, c.visible) << c.name;
    }
    // The table checks names only. The count also rules out the owner, or a target listed twice.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(readies, 1);
}

TEST_F(FieldOfViewTest, GrowsFromNothingSoANearTargetIsSeenOnlyOnceTheRadiusReachesIt) {
    // Growth takes 1 second here. Five frames are 0.1 seconds, too early for a target at 4 of the
    // full 5; after 55 frames, 1.1 seconds, the radius must be exactly 5, not just close to it.
    cone->growDuration = 1;
    Target("At80", {0, 0, 4});
    Frames(1);
    cone->gameObject().SetActive(true);
    Frames(5);
    EXPECT_LT(cone->CurrentViewRadius(), 4);
    EXPECT_TRUE(Seen().empty());
    Frames(50);
    EXPECT_EQ(cone->CurrentViewRadius(), 5);
    EXPECT_EQ(Seen(), std::vector<std::string>{"At80"});

    // Switched on again: growth starts over from 0 and OnReady is raised again.
    cone->gameObject().SetActive(false);
    cone->gameObject().SetActive(true);
    // No frame has been stepped since the switch, so OnReady is raised within SetActive itself and
    // the old radius of 5 is already gone.
    EXPECT_EQ(readies, 2);
    EXPECT_LT(cone->CurrentViewRadius(), 1);
}

// The count is read straight after SetActive(false) with no frame between, so listeners must hear
// of the empty list during the switch-off and not at some later search.
TEST_F(FieldOfViewTest, SwitchingOffAnnouncesAnEmptyList) {
    Target("Ahead", {0, 0, 3});
    Frames(1);
    cone->gameObject().SetActive(true);
    Frames(20);
    ASSERT_EQ(lastCount, 1);
    cone->gameObject().SetActive(false);
    EXPECT_EQ(lastCount, 0);
    EXPECT_TRUE(cone->VisibleTargets().empty());
}

TEST_F(FieldOfViewTest, TargetDestroyedAfterTheSearchReadsAsGone) {
    GameObject& target = Target("Ahead", {0, 0, 3});
    Frames(1);
    cone->gameObject().SetActive(true);
    Frames(20);
    ASSERT_EQ(Seen(), std::vector<std::string>{"Ahead"});
    engine::DestroyImmediate(target);
    // Destroying a target doesn't shorten the list: its entry stays and tests false until the next
    // search replaces the list. Code that reads VisibleTargets() between searches has to check
    // each entry before using it.
    ASSERT_EQ(cone->VisibleTargets().size(), 1u);
    EXPECT_FALSE(cone->VisibleTargets()[0]);
    Frames(10);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(FieldOfViewTest, FanHasOneTrianglePerRayPairAndStopsAtAWall) {
    // The wall reaches 3 to each side, while the outermost rays, at 45 degrees, meet its near face
    // at x 1.9, so it crosses the whole fan. That face is at z 2 - 0.1 = 1.9.
    Wall({0, 0, 2}, {6, 2, 0.2f});
    Frames(1);
    cone->gameObject().SetActive(true);
    Frames(20);
    const engine::MeshData& mesh = cone->ViewMesh();
    ASSERT_EQ(cone->RayCount(), 9);
    // 90 degrees at 0.1 rays per degree give 9 steps, which need 10 ray ends. With the origin that
    // makes 11 points, and 9 triangles of 3 indices make 27.
    EXPECT_EQ(mesh.positions.size(), 11u);  // the origin and 10 ray ends
    EXPECT_EQ(mesh.indices.size(), 27u);
    EXPECT_EQ(mesh.positions[0], Vector3(0.0f));
    // The middle ray ends on the wall's near face, not at the full radius.
    const Vector3 middle = mesh.positions[1 + 5];
    EXPECT_NEAR(middle.z, 1.9f, 0.05f);
}

TEST(FieldOfViewContent, ValuesThatBreakTheConeFailTheLoad) {
    engine::Engine engine;
    struct Case {
        engine::Json fields;
        const char* field;
    };
    const Case cases[] = {
        {{{"growDuration", 0}}, "growDuration"},
        {{{"viewAngle", 90}, {"meshResolution", 0.005}}, "meshResolution"},  // 0.45 rays
        {{{"updateRate", 0}}, "updateRate"},
    };
    for (const Case& c : cases) {
        auto& object = GameObject::Create("Cone");
        auto& cone = object.AddComponent<FieldOfView>();
        engine::JsonFieldReader reader(c.fields, {"Level.json", "Player/Cone", "FieldOfView"}, {});
        // The error text has to contain the name of the bad field, so a load that fails for some
        // other reason doesn't pass as a match.
        EXPECT_THAT(testsupport::ErrorOf([&] { cone.Fields(reader); }), testing::HasSubstr(c.field))
            << c.field << " was accepted";
    }
}

}  // namespace
