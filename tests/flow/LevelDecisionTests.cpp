// How deaths decide a level, on the game's real first level: the user's death loses at once
// while the monster hunts on, the last enemy's death wins, a lone enemy survivor strikes the
// victory pose and takes the camera, Space kills every enemy; the end-of-level resource event
// carries the coins the user's character picked up; and the gameplay camera frames the user and
// the monster.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/ai/agents/EnemyNavMeshMovement.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/flow/ScenesManager.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/gameplay/camera/CameraTarget.h"
#include "game/saving/GameDataManager.h"
#include "game/states/BonusLevelState.h"
#include "game/states/GameplayState.h"
#include "game/states/LoseState.h"
#include "game/states/MainGameState.h"
#include "game/states/WinState.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/GameInProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialMessage.h"

using namespace GameStates;

namespace {

class LevelDecision : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;

    bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
        return RunFramesUntil(game_->engine, done, seconds);
    }
    void Run(float seconds) { game_->engine.StepFrames(static_cast<int>(seconds * 60), 1.0f / 60); }

    // First start: level 0 with its enemies on the field and the monster chasing. Nobody dies
    // on the way there.
    void StartLevel() {
        game_.reset();  // the previous game ends before the next one starts
        game_ = std::make_unique<Game>();
        app::SetUpGame(game_->engine, BRISKO_CONTENT_DIR, game_->data.Path());
        game_->engine.Boot(app::FirstScenePath());
        ASSERT_TRUE(
            RunUntil([] { return GameplayState::Instance() && Enemy::AllActive().size() >= 3; }));
        ASSERT_TRUE(DismissTutorialMessage(game_->engine));
        SetInvulnerable(true);
        Monster::InitializeGameplay();
        ASSERT_TRUE(RunUntil([] { return Monster::Instance()->IsChasing(); }, 5));
        SetInvulnerable(false);
    }
    static void SetInvulnerable(bool on) {
        for (BallHolder* h : BallHolder::Active()) {
            if (Killable* k = h->killable.Get()) k->isInvulnerable = on;
        }
    }
    static void KillEnemy(std::size_t index) { Enemy::AllActive()[index]->killable->Kill(); }
    static void KillUser() { BallHolder::PlayerHolder()->killable->Kill(); }
    static engine::Transform* WinFocus() {
        return CameraController::Instance()->winCamera->follow.Get();
    }
    static std::vector<engine::Transform*> Framed() {
        std::vector<engine::Transform*> out;
        for (const auto& m : CameraController::Instance()->targetGroup->members) {
            out.push_back(m.target.Get());
        }
        return out;
    }
    // The analytics calls of the run, one JSON object a line.
    std::string EventLog() const {
        std::ifstream in(game_->data.Path() / "events.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    struct Game {
        TempFolder data;  // a fresh data folder: every game is a first start
        engine::Engine engine;
    };
    std::unique_ptr<Game> game_;
};

TEST_F(LevelDecision, DeathsDecideTheLevel) {
    enum class End { Playing, Won, Lost };
    struct Case {
        const char* name;
        std::function<void()> deaths;
        End end;
        bool enemySurvivor;  // one enemy is left and takes the win view
        bool monsterStops;
    };
    const Case cases[] = {
        {"the user first", [] { KillUser(); }, End::Lost, false, false},
        {"the user after all enemies but one",
         [] {
             while (Enemy::AllActive().size() > 1) KillEnemy(0);
             KillUser();
         },
         End::Lost, true, true},
        {"every enemy",
         [] {
             while (!Enemy::AllActive().empty()) KillEnemy(Enemy::AllActive().size() - 1);
         },
         End::Won, false, true},
        {"one enemy", [] { KillEnemy(0); }, End::Playing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        const std::size_t enemies = Enemy::AllActive().size();
        c.deaths();
        EXPECT_EQ(LoseState::Instance() != nullptr, c.end == End::Lost);
        EXPECT_EQ(WinState::Instance() != nullptr, c.end == End::Won);
        EXPECT_EQ(Monster::Instance()->IsChasing(), !c.monsterStops);
        if (c.enemySurvivor) {
            ASSERT_EQ(Enemy::AllActive().size(), 1u);
            Enemy* winner = Enemy::AllActive()[0];
            engine::Transform* survivor = &winner->transform();
            EXPECT_FALSE(winner->enemyNav->enabled()) << "the winner stands still";
            EXPECT_EQ(WinFocus(), survivor);
            EXPECT_EQ(Framed(), std::vector<engine::Transform*>{survivor});
        } else if (c.end == End::Won) {
            EXPECT_EQ(WinFocus(), &Player::Instance()->transform());
        } else if (c.end == End::Lost) {
            // The others play on: the monster still hunts them.
            EXPECT_EQ(Enemy::AllActive().size(), enemies);
        }
    }
}

TEST_F(LevelDecision, SpaceKillsEveryEnemyAndWins) {
    StartLevel();
    engine::Input::PushKeyDown("space");
    Run(0.1f);
    engine::Input::PushKeyUp("space");
    EXPECT_TRUE(Enemy::AllActive().empty());
    EXPECT_NE(WinState::Instance(), nullptr);
    EXPECT_TRUE(BallHolder::PlayerHolder()->killable->IsAlive());
}

TEST_F(LevelDecision, EndOfLevelEventSendsTheCoinsTheUserPickedUp) {
    StartLevel();
    Player::Instance()->AddCollectedCoins(3);
    KillUser();
    ASSERT_NE(LoseState::Instance(), nullptr);
    const std::string log = EventLog();
    EXPECT_NE(log.find(R"("currency":"coin","amount":3)"), std::string::npos) << log;
    EXPECT_NE(log.find(R"("itemType":"level_end","itemId":"pickup_coins")"), std::string::npos)
        << log;
}

TEST_F(LevelDecision, TheGameplayCameraFramesTheUserAndTheMonsterFromTheFirstLevelsOn) {
    StartLevel();
    std::set<std::string> checked;
    // The first level indexes in order; the bonus index among them is passed by.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE("index " + std::to_string(index));
        if (index > 0) {
            bool entered = false, bonus = false;
            engine::ScopedSubscription<> level(GameplayState::OnPostEnter(),
                                               [&entered] { entered = true; });
            engine::ScopedSubscription<> bonusLevel(BonusLevelState::OnPostEnter(),
                                                    [&bonus] { bonus = true; });
            GameDataManager::AdvanceLevel();
            MainGameState::Instance()->GoToGameplay(true);
            ASSERT_TRUE(RunUntil([&] { return bonus || entered; }));
            if (bonus) continue;
            Run(0.5f);  // the spawner's enemies are out
        }
        const std::string scene = ScenesManager::Instance().ActiveScenes().at("Level");
        SCOPED_TRACE(scene);
        checked.insert(scene);
        const struct {
            engine::Transform* who;
            float radius, weight;
        } expected[] = {
            {&Player::Instance()->transform(), 3, 1},
            {&static_cast<engine::Component*>(Monster::Instance())->transform(), 2, 0.5f}};
        const auto& group = *CameraController::Instance()->targetGroup;
        for (const auto& e : expected) {
            const int at = group.FindMember(*e.who);
            ASSERT_GE(at, 0) << e.who->gameObject().GetName();
            EXPECT_EQ(group.members[static_cast<std::size_t>(at)].radius, e.radius);
            EXPECT_EQ(group.members[static_cast<std::size_t>(at)].weight, e.weight);
        }
        // Enemies carry a target for the lone-survivor view but are not framed in play.
        for (Enemy* enemy : Enemy::AllActive()) {
            EXPECT_NE(enemy->GetComponent<CameraTarget>(), nullptr);
            EXPECT_LT(group.FindMember(enemy->transform()), 0);
        }
    }
    EXPECT_EQ(checked.size(), 3u);
}

}  // namespace
