// The state tree: base enter and exit steps, their events and log lines, nested exits, the shop
// toggle, and the worked sequence of a won level followed by the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "game/flow/GameStatesManager.h"
#include "game/flow/StateKit.h"
#include "game/flow/states/GameplayState.h"
#include "game/flow/states/LoseState.h"
#include "game/flow/states/MainGameState.h"
#include "game/flow/states/MainMenuState.h"
#include "game/flow/states/PauseState.h"
#include "game/flow/states/PlayingState.h"
#include "game/flow/states/RootState.h"
#include "game/flow/states/SceneLoadState.h"
#include "game/flow/states/SettingState.h"
#include "game/flow/states/ShopState.h"
#include "game/flow/states/WinState.h"

using namespace GameStates;
using GameStateMachineCore::GameStatesManager;

namespace {

// Records every base-step event of the listed state types as "Type.Event".
class EventLog {
public:
    template <class T>
    void Watch(const std::string& name) {
        subs_.emplace_back(T::OnPreEnter(), [this, name] { lines.push_back(name + ".PreEnter"); });
        subs_.emplace_back(T::OnPostEnter(),
                           [this, name] { lines.push_back(name + ".PostEnter"); });
        subs_.emplace_back(T::OnPreExit(), [this, name] { lines.push_back(name + ".PreExit"); });
        subs_.emplace_back(T::OnPostExit(), [this, name] { lines.push_back(name + ".PostExit"); });
    }
    std::vector<std::string> lines;

private:
    std::vector<engine::ScopedSubscription<>> subs_;
};

std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (auto* s : GameStatesManager::ActiveStates()) names.push_back(s->ShortName());
    return names;
}

class GameStateTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(GameStateTest, RootInitializeEntersMainGameStateWithTheSwitchLine) {
    RootState::Initialize();
    ASSERT_NE(RootState::Instance(), nullptr);
    ASSERT_NE(MainGameState::Instance(), nullptr);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainGameState", "RootState"}));
    const int root = log.IndexOf("Root State");
    const int sw = log.IndexOf(
        "> <color=teal> GameStates::RootState: </color> <Color=brown>  </color> => <Color=green> "
        "MainGameState </color>");
    ASSERT_GE(root, 0);
    EXPECT_GT(sw, root);
}

TEST_F(GameStateTest, SwitchingExitsTheOldSubStateFirstAndLogsBoth) {
    RootState::Initialize();
    auto& main = *MainGameState::Instance();
    EventLog events;
    events.Watch<MainMenuState>("Menu");
    events.Watch<GameplayState>("Gameplay");
    events.Watch<PlayingState>("Playing");
    main.SwitchState(std::make_shared<MainMenuState>(main));
    main.SwitchState(std::make_shared<GameplayState>(main, false));
    EXPECT_TRUE(
        log.Contains("> <color=teal> GameStates::MainGameState: </color> <Color=brown> "
                     "MainMenuState </color> => <Color=green> GameplayState </color>"));
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"Menu.PreEnter", "Menu.PostEnter", "Menu.PreExit",
                                        "Menu.PostExit", "Gameplay.PreEnter", "Gameplay.PostEnter",
                                        "Playing.PreEnter", "Playing.PostEnter"}));
    EXPECT_EQ(MainMenuState::Instance(), nullptr);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"PlayingState", "GameplayState",
                                                      "MainGameState", "RootState"}));
}

TEST_F(GameStateTest, ParentPopsBeforeItsSubStateExitsAndPostExitsAfterIt) {
    RootState::Initialize();
    auto& main = *MainGameState::Instance();
    main.SwitchState(std::make_shared<GameplayState>(main, false));
    auto& gameplay = *GameplayState::Instance();
    gameplay.GoToPause();  // pause opens the settings below it
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"SettingState", "PauseState", "GameplayState",
                                                      "MainGameState", "RootState"}));
    EventLog events;
    events.Watch<GameplayState>("Gameplay");
    events.Watch<PauseState>("Pause");
    events.Watch<SettingState>("Setting");
    std::vector<std::size_t> stackSizeAtEvent;
    engine::ScopedSubscription<> s(SettingState::OnPreExit(), [&] {
        stackSizeAtEvent.push_back(GameStatesManager::ActiveStates().size());
    });
    main.ExitSubState();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"Gameplay.PreExit", "Pause.PreExit",
                                                      "Setting.PreExit", "Setting.PostExit",
                                                      "Pause.PostExit", "Gameplay.PostExit"}));
    // Each exit pops the top of the stack before its sub-state exits: by the deepest state's
    // exit, two entries are gone and three remain.
    EXPECT_EQ(stackSizeAtEvent, (std::vector<std::size_t>{3}));
    EXPECT_TRUE(log.Contains("ExitSubState: <color=red> GameStates::MainGameState </color>"));
    EXPECT_EQ(main.CurrentState(), nullptr);
}

TEST_F(GameStateTest, ShopRequestTogglesTheShopInEachOwner) {
    RootState::Initialize();
    auto& main = *MainGameState::Instance();
    main.SwitchState(std::make_shared<MainMenuState>(main));
    auto& menu = *MainMenuState::Instance();
    menu.OnShopRequest();
    ASSERT_NE(ShopState::Instance(), nullptr);
    EXPECT_EQ(&ShopState::Instance()->Owner(), &menu);
    menu.OnShopRequest();  // second request closes it instead of opening another
    EXPECT_EQ(ShopState::Instance(), nullptr);
    EXPECT_EQ(menu.CurrentState(), nullptr);
    menu.OnShopRequest();
    ShopState::Instance()->OnExitRequest();  // the shop screen's own exit
    EXPECT_EQ(menu.CurrentState(), nullptr);
}

TEST_F(GameStateTest, MissingStatesAndRecursionFail) {
    RootState::Initialize();
    auto& main = *MainGameState::Instance();
    EXPECT_THROW(main.SwitchState(nullptr), engine::GameError);
    EXPECT_THROW(main.ExitSubState(), engine::GameError);
}

// A state that makes itself its own sub-state, to reach the recursion guard.
class SelfState : public GameStateMachineCore::GameState<SelfState> {
public:
    void MakeRecursive() { _currentState = shared_from_this(); }
};

TEST_F(GameStateTest, RecursiveStateIsRefused) {
    auto s = std::make_shared<SelfState>();
    s->MakeRecursive();
    try {
        s->Enter();
        FAIL() << "no error";
    } catch (const engine::GameError& e) {
        EXPECT_STREQ(e.what(), "Recursive State");
    }
    EXPECT_THROW(s->Exit(), engine::GameError);
}

TEST_F(GameStateTest, WonLevelFollowedByTheNextOneRunsTheBaseStepsInOrder) {
    RootState::Initialize();
    auto& main = *MainGameState::Instance();
    std::vector<std::string> order;
    auto* mainPtr = &main;
    main.SwitchState(std::make_shared<GameplayState>(main, false));
    auto& gameplay = *GameplayState::Instance();
    // The win state's next callback is the gameplay state's LoadNextLevel: a new scene load.
    gameplay.SwitchState(std::make_shared<WinState>(0, false, nullptr, nullptr, [mainPtr] {
        mainPtr->SwitchState(
            std::make_shared<SceneLoadState>("scenes/Level02", "Level", true, nullptr));
    }));
    WinState::Instance()->OnShopRequest();
    EventLog events;
    events.Watch<GameplayState>("Gameplay");
    events.Watch<WinState>("Win");
    events.Watch<ShopState>("Shop");
    events.Watch<SceneLoadState>("Load");
    bool gameplayInstanceClearedFirst = false;
    engine::ScopedSubscription<> s(GameplayState::OnPreExit(), [&] {
        gameplayInstanceClearedFirst = GameplayState::Instance() == nullptr;
    });
    WinState::Instance()->Next();
    EXPECT_TRUE(gameplayInstanceClearedFirst);
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"Gameplay.PreExit", "Win.PreExit", "Shop.PreExit",
                                        "Shop.PostExit", "Win.PostExit", "Gameplay.PostExit",
                                        "Load.PreEnter", "Load.PostEnter"}));
    EXPECT_TRUE(
        log.Contains("> <color=teal> GameStates::MainGameState: </color> <Color=brown> "
                     "GameplayState </color> => <Color=green> SceneLoadState </color>"));
    EXPECT_EQ(StackNames(),
              (std::vector<std::string>{"SceneLoadState", "MainGameState", "RootState"}));
}

TEST_F(GameStateTest, ProxyIsOneNamedHostPerStateType) {
    Empty& a = MainGameState::Proxy();
    EXPECT_EQ(&a, &MainGameState::Proxy());
    EXPECT_EQ(a.GetName(), "MainGameState Proxy");
    EXPECT_NE(&a, &GameplayState::Proxy());
}

TEST_F(GameStateTest, LoseStateCallsItsCallbacks) {
    std::vector<std::string> calls;
    LoseState lose(
        3, [&] { calls.push_back("restart"); }, [&] { calls.push_back("menu"); },
        [&] { calls.push_back("skip"); });
    lose.Replay();
    lose.Skip();
    lose.Menu();
    EXPECT_EQ(calls, (std::vector<std::string>{"restart", "skip", "menu"}));
    WinState win(0, true, nullptr, nullptr, nullptr);
    win.Restart();  // an absent callback is skipped
}

struct KitState : IState {
    std::vector<std::string>* calls;
    std::string name;
    KitState(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void Enter() override { calls->push_back(name + ".Enter"); }
    void Exit() override { calls->push_back(name + ".Exit"); }
};
struct KitOwner {};

TEST_F(GameStateTest, StateKitExitsOldEntersNewAndAcceptsNull) {
    std::vector<std::string> calls;
    MonoState<KitOwner> machine;
    machine.SwitchState(std::make_shared<KitState>(&calls, "A"));
    machine.SwitchState(std::make_shared<KitState>(&calls, "B"));
    machine.SwitchState(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter", "B.Exit"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);
    // The first switch has no old state: "<color=green> >>>NewType  </color>".
    EXPECT_EQ(log.Lines().front().rfind("<color=green> >>>", 0), 0u);
    EXPECT_NE(log.Lines().front().find("KitState  </color>"), std::string::npos);
}

}  // namespace
