// Teleport pads in a real level (level 6 of the shipped content: one pair between opposite
// corners of its two rooms), used by putting characters on them, through the physics world's
// triggers: the user's character and an enemy come out of the partner pad and stay there (the
// enemy's navigation agent goes with it), and only stepping onto a pad anew sends one back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/gameplay/Portal.h"
#include "game/ui/canvas/MainMenu.h"
#include "tests/support/GameInProcess.h"

namespace {

using engine::Vector3;

float FlatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class LevelTeleports : public GameInProcess {
protected:
    void SetUp() override {
        PlayLevelAt(5);
        engine::Scene* level = engine::SceneManager::GetSceneByName("Level06");
        ASSERT_NE(level, nullptr);
        for (const char* name : {"Pad1A", "Pad1B"}) {
            engine::GameObject* pad = level->Find(std::string("Level06/Teleports/") + name);
            ASSERT_NE(pad, nullptr) << name;
            (name[4] == 'A' ? a : b) = pad->transform().position();
        }
        ASSERT_GT(FlatDistance(a, b), 10.0f);
    }
    Vector3 a, b;  // where the pads of the pair stand
};

TEST_F(LevelTeleports, TheUsersCharacterComesOutOfThePartnerAtTheSameOffsetAndStays) {
    engine::Transform& player = Player::Instance()->transform();
    const Vector3 offset{0.2f, 0, -0.15f};
    player.SetPosition(a + offset);
    Run(0.1f);
    EXPECT_LT(FlatDistance(player.position(), b + offset), 0.3f);
    Run(0.5f);  // standing on the pad it arrived on sends it nowhere
    EXPECT_LT(FlatDistance(player.position(), b), 1.0f);

    // Off the pad and onto it again: back to the first one.
    player.SetPosition(b + Vector3(0, 0, -2.5f));
    Run(0.1f);
    player.SetPosition(b);
    Run(0.1f);
    EXPECT_LT(FlatDistance(player.position(), a), 0.5f);
}

TEST_F(LevelTeleports, AnEnemyComesOutOfThePartnerAndItsAgentGoesWithIt) {
    ASSERT_FALSE(Enemy::AllActive().empty());
    Enemy& enemy = **Enemy::AllActive().begin();
    enemy.transform().SetPosition(a);
    Run(0.1f);
    EXPECT_LT(FlatDistance(enemy.transform().position(), b), 1.0f);
    Run(0.5f);  // the agent walks on from there: it is not pulled back to where it was
    EXPECT_LT(FlatDistance(enemy.transform().position(), b), 3.0f);
}

}  // namespace
