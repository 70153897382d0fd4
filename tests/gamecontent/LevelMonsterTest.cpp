// The monster of every level kills through its trigger sensor, the collider its `col` names and
// switches off while it rests, and is stopped by a solid body that stays on. With `col` naming
// the body instead, the sensor never went off: a character already inside it when a chase began
// again was never touched anew, and a level could go on for ever with the holder pinned in a
// corner under the monster.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Monster.h"
#include "tests/support/BuiltLevels.h"
#include "tests/support/LevelScenes.h"

namespace {

TEST(LevelMonster, KillsThroughItsTriggerSensorAndKeepsASolidBody) {
    engine::Engine engine;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, std::nullopt);
    const auto built = test_support::ForEachBuiltLevel([](engine::GameObject& root) {
        engine::Transform* t = root.transform().Find("Monster");
        ASSERT_NE(t, nullptr);
        const Monster* monster = t->gameObject().GetComponent<Monster>();
        ASSERT_NE(monster, nullptr);
        ASSERT_TRUE(monster->col);
        EXPECT_TRUE(monster->col->isTrigger()) << "the kill sensor must be a trigger";
        bool solid = false;
        for (const engine::Collider* c : t->gameObject().GetComponents<engine::Collider>())
            solid = solid || !c->isTrigger();
        EXPECT_TRUE(solid) << "the monster needs a solid body besides its sensor";
    });
    EXPECT_EQ(built.size(), LevelScenes::Shipped().All().size());
}

}  // namespace
