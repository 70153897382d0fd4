// Coins, keys and power-ups in a real level (level 3 of the shipped content: a lane of coins ahead
// of the start, a key and a speed power-up behind it), taken by putting the characters on
// them, through the physics world's triggers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/ai/agents/EnemyNavMeshMovement.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/flow/ScenesManager.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/powerups/Speed.h"
#include "game/pickups/Collectible.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/savefile/SaveCommands.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"
#include "game/toolkit/motion/ConstantFloating.h"
#include "game/ui/canvas/MainMenu.h"
#include "tests/support/GameInProcess.h"

namespace {

using Gameplay::PowerUps::Speed;

// Fixture that runs the game in process and checks pickups from the outside. A test starts the
// level, notes what the inventory holds, teleports a character onto a named pickup and lets
// physics run, then compares inventory, scene and character state. PlayLevelThree must come first,
// because Object and Touch go through the level pointer it sets.
class Pickups : public GameInProcess {
protected:
    // Level 3 in play, the user's character standing where it starts.
    void PlayLevelThree() {
        // The index counts from zero, so 2 is the third level.
        PlayLevelAt(2);
        level = engine::SceneManager::GetSceneByPath(
            ScenesManager::Instance().GetLevelPath(2, true) + ".json");
        // The name lookup is a fallback, used when no scene is found under the level's path with
        // .json appended.
        if (!level) level = engine::SceneManager::GetSceneByName("Level03");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(Player::Instance(), nullptr);
    }
    // Searches the scene anew on each call, so a null result after a touch shows that the pickup
    // has left the level.
    engine::GameObject* Object(const std::string& name) const {
        return level->Find("Level03/Pickups/" + name);
    }
    // Puts `who` on the pickup and lets a few physics steps run.
    void Touch(engine::Transform& who, const std::string& pickup) {
        engine::GameObject* target = Object(pickup);
        ASSERT_NE(target, nullptr) << pickup;
        // The position is read before the steps run, and target is not used after them, since
        // being taken can destroy the pickup.
        who.SetPosition(target->transform().position());
        Run(0.1f);
    }
    static int Item(const char* id) { return Inventory::PlayerInventory::Get(id); }

    engine::Scene* level = nullptr;
};

TEST_F(Pickups, ACoinGoesToTheInventoryAndTheLevelsCoinsOnceAndIsGone) {
    PlayLevelThree();
    const int before = Item("Coin");
    Touch(Player::Instance()->transform(), "Coin2");
    EXPECT_EQ(Item("Coin"), before + 1);
    // An exact count, unlike the inventory check above, which is relative to what was held before:
    // this counter has to start at zero for the level.
    EXPECT_EQ(Player::Instance()->GetCollectedCoins(), 1);
    EXPECT_EQ(Object("Coin2"), nullptr) << "a taken coin is gone";
    Run(0.2f);  // standing on the spot takes nothing more
    EXPECT_EQ(Item("Coin"), before + 1);
}

TEST_F(Pickups, WhatWasPickedUpIsInTheSaveOnceTheLevelIsWonButNotBefore) {
    PlayLevelThree();
    // Prints the save file afresh on each call, so the same lambda serves for the state before and
    // after the win.
    const auto saved = [] {
        std::ostringstream out, err;
        SaveSystem::PrintSaveCommand(GameDataManager::SaveFilePath(), out, err);
        return out.str();
    };
    const int coins = Item("Coin");
    Touch(Player::Instance()->transform(), "Coin1");
    Touch(Player::Instance()->transform(), "Coin3");
    Touch(Player::Instance()->transform(), "Key");
    // Built from the starting amount plus the two coins touched: with 3 coins at the start, the
    // save must show "Coin": 5.
    const std::string coinLine = "\"Coin\": " + std::to_string(coins + 2);
    EXPECT_EQ(saved().find(coinLine), std::string::npos) << "a pickup writes no save of its own";
    // Enters the win state directly, so the lane need not be played to its end; the second that
    // follows lets the win take effect before the save is read.
    GameStates::GameplayState::Instance()->GoToWin();
    Run(1);
    const std::string doc = saved();
    EXPECT_NE(doc.find(coinLine), std::string::npos) << doc;
    EXPECT_NE(doc.find("\"Key\": 1"), std::string::npos) << doc;
}

TEST_F(Pickups, AKeyGoesToTheInventoryAndStartsTheKeyFlightButCountsNoCoins) {
    PlayLevelThree();
    int flights = 0;
    // The handler holds a reference to flights, which is declared first and therefore outlives the
    // subscription.
    engine::ScopedSubscription<engine::Vector3> s(Collectible::OnKeyCollected(),
                                                  [&](engine::Vector3) { ++flights; });
    const int keys = Item("Key");
    Touch(Player::Instance()->transform(), "Key");
    EXPECT_EQ(Item("Key"), keys + 1);
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(Player::Instance()->GetCollectedCoins(), 0);
}

TEST_F(Pickups, AComputerDrivenCharacterTakesNoCoin) {
    PlayLevelThree();
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(Enemy::AllActive().empty());
    const int before = Item("Coin");
    Touch(Enemy::AllActive().front()->transform(), "Coin4");
    EXPECT_EQ(Item("Coin"), before);
    EXPECT_NE(Object("Coin4"), nullptr);
}

TEST_F(Pickups, SpeedIsTakenHidesCountsDownOnPhysicsTimeOnlyAndGrowsBack) {
    PlayLevelThree();
    engine::GameObject* powerUp = Object("SpeedPowerUp");
    ASSERT_NE(powerUp, nullptr);
    // This pointer stays in use to the end of the test: a taken power-up is hidden and switched
    // off, not destroyed like a coin.
    auto* speed = powerUp->GetComponent<Speed>();
    ASSERT_NE(speed, nullptr);
    Touch(Player::Instance()->transform(), "SpeedPowerUp");
    EXPECT_FLOAT_EQ(Player::Instance()->BonusSpeed(), speed->ExtraSpeed());
    EXPECT_FALSE(speed->IsAvailable());
    EXPECT_FALSE(speed->visualComponentsRoot->activeSelf());
    EXPECT_FALSE(speed->col->enabled());
    // Walk away so the character is not standing in it when it comes back.
    Player::Instance()->transform().SetPosition({0, 0, -6});
    TimeManager::Pause();
    // Two seconds longer than the whole countdown, so the power-up would have begun to return if
    // paused time counted.
    Run(speed->disableDuration + 2);
    EXPECT_FALSE(speed->IsAvailable()) << "the countdown stands still while the game is paused";
    TimeManager::Resume();
    // Covers the countdown, the growing and a half-second margin: durations of 5 and 1 would give
    // 6.5 seconds.
    Run(speed->disableDuration + speed->spawnDuration + 0.5f);
    EXPECT_TRUE(speed->IsAvailable());
    EXPECT_TRUE(speed->visualComponentsRoot->activeSelf());
    EXPECT_TRUE(speed->col->enabled());
    EXPECT_TRUE(speed->floating->enabled()) << "it floats again once grown";
}

TEST_F(Pickups, AnEnemyTakesSpeedToo) {
    PlayLevelThree();
    ASSERT_FALSE(Enemy::AllActive().empty());
    auto* speed = Object("SpeedPowerUp")->GetComponent<Speed>();
    Enemy& enemy = *Enemy::AllActive().front();
    Touch(enemy.transform(), "SpeedPowerUp");
    EXPECT_FALSE(speed->IsAvailable());
    // For an enemy the boost is looked up on its movement component, whereas the player's is read
    // from the character itself.
    auto* movement = enemy.gameObject().GetComponent<EnemyNavMeshMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(movement->HasSpeedPowerUp());
}

}  // namespace
