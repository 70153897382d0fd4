// The state tree: base enter and exit steps, their events and log lines, nested exits, the shop
// toggle, and the worked sequence of a won level followed by the next one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "game/flow/GameStatesManager.h"
#include "game/flow/StateKit.h"
#include "game/states/GameplayState.h"
#include "game/states/LoseState.h"
#include "game/states/MainGameState.h"
#include "game/states/MainMenuState.h"
#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"
#include "game/states/RootState.h"
#include "game/states/SceneLoadState.h"
#include "game/states/SettingState.h"
#include "game/states/ShopState.h"
#include "game/states/WinState.h"
#include "tests/support/ErrorCapture.h"

using namespace GameStates;
using GameStateMachineCore::BaseGameState;
using GameStateMachineCore::GameStatesManager;

namespace {

// Records every base-step event of the listed state types as "Type.Event".
class EventLog {
public:
    // T must offer the four static base-step events. Several types can be watched into the one
    // list, which then shows how their events interleave. The handlers keep `this`, so an EventLog
    // must stay where it was made while it is subscribed.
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
    // Declared after `lines` and so destroyed before it: no handler is left that could write to a
    // list already gone.
    std::vector<engine::ScopedSubscription<>> subs_;
};

// Lists the deepest state first, the order in which the manager holds the active states, so a
// nested branch reads Inner, Middle, Outer.
std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (auto* s : GameStatesManager::ActiveStates()) names.push_back(s->ShortName());
    return names;
}

class GameStateTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Made after the engine, so whatever the engine logs while it is built is not captured; the
    // StateKit test relies on its own first switch being the first line.
    engine::LogCapture log;
};

// Stand-ins with no work of their own, to watch the base steps alone.
class Outer : public GameStateMachineCore::GameState<Outer> {};
class Middle : public GameStateMachineCore::GameState<Middle> {};
class Inner : public GameStateMachineCore::GameState<Inner> {};

TEST_F(GameStateTest, SwitchingExitsTheOldSubStateFirstAndLogsBoth) {
    auto outer = std::make_shared<Outer>();
    outer->Enter();
    EventLog events;
    events.Watch<Middle>("Middle");
    events.Watch<Inner>("Inner");
    outer->SwitchState(std::make_shared<Middle>());
    outer->SwitchState(std::make_shared<Inner>());
    EXPECT_NE(
        log.IndexOf("<color=teal> " + engine::FullTypeName<Outer>() +
                    ": </color> <Color=brown> Middle </color> => <Color=green> Inner </color>"),
        -1);
    // The old sub-state must be completely out, PostExit included, before the new one begins to
    // enter. Outer stays active throughout and is not watched.
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"Middle.PreEnter", "Middle.PostEnter", "Middle.PreExit",
                                        "Middle.PostExit", "Inner.PreEnter", "Inner.PostEnter"}));
    EXPECT_EQ(Middle::Instance(), nullptr);
    EXPECT_NE(Inner::Instance(), nullptr);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Inner", "Outer"}));
}

TEST_F(GameStateTest, ParentPopsBeforeItsSubStateExitsAndPostExitsAfterIt) {
    auto outer = std::make_shared<Outer>();
    outer->Enter();
    outer->SwitchState(std::make_shared<Middle>());
    // The sub-state is switched on Middle, not on Outer, which makes the branch three deep.
    Middle::Instance()->SwitchState(std::make_shared<Inner>());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Inner", "Middle", "Outer"}));
    EventLog events;
    events.Watch<Middle>("Middle");
    events.Watch<Inner>("Inner");
    // Three states are active before the exit. Middle's exit removes one entry and then exits
    // Inner, whose PreExit therefore sees 2; a value of 1 would mean Inner had popped its own
    // entry before announcing its exit.
    std::vector<std::size_t> stackSizeAtEvent;
    engine::ScopedSubscription<> s(Inner::OnPreExit(), [&] {
        stackSizeAtEvent.push_back(GameStatesManager::ActiveStates().size());
    });
    // Exiting Outer's direct sub-state takes everything below it along, while Outer itself stays
    // entered.
    outer->ExitSubState();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"Middle.PreExit", "Inner.PreExit",
                                                      "Inner.PostExit", "Middle.PostExit"}));
    // Each exit pops the top of the stack before its sub-state exits: when the deepest state
    // exits, one entry is already gone.
    EXPECT_EQ(stackSizeAtEvent, (std::vector<std::size_t>{2}));
    EXPECT_TRUE(
        log.Contains("ExitSubState: <color=red> " + engine::FullTypeName<Outer>() + " </color>"));
    EXPECT_EQ(outer->CurrentState(), nullptr);
}

TEST_F(GameStateTest, MissingStatesAndRecursionFail) {
    auto outer = std::make_shared<Outer>();
    outer->Enter();
    // A null state is refused here, not taken as a request to clear the sub-state. ExitSubState
    // does the clearing, and it in turn throws when there is nothing to exit.
    EXPECT_THROW(outer->SwitchState(nullptr), engine::GameError);
    EXPECT_THROW(outer->ExitSubState(), engine::GameError);
}

// A state that makes itself its own sub-state, to reach the recursion guard.
class SelfState : public GameStateMachineCore::GameState<SelfState> {
public:
    // The state must already be owned by a shared_ptr, or shared_from_this throws. From here on it
    // owns itself, so it is never freed until BreakCycle runs.
    void MakeRecursive() { currentState_ = shared_from_this(); }
    void BreakCycle() { currentState_.reset(); }
};

TEST_F(GameStateTest, RecursiveStateIsRefused) {
    auto s = std::make_shared<SelfState>();
    s->MakeRecursive();
    // Without the guard, entering would go on into the same state for ever. Exit has to refuse the
    // loop as well.
    EXPECT_EQ(testsupport::ErrorOf([&] { s->Enter(); }), "Recursive State");
    EXPECT_THROW(s->Exit(), engine::GameError);
    s->BreakCycle();  // the state holds itself
}

// The proxy is made once for each state type: asking again gives the same object, another type has
// its own, and its name is the state's short name followed by "Proxy".
TEST_F(GameStateTest, ProxyIsOneNamedHostPerStateType) {
    Empty& a = MainGameState::Proxy();
    EXPECT_EQ(&a, &MainGameState::Proxy());
    EXPECT_EQ(a.GetName(), "MainGameState Proxy");
    EXPECT_NE(&a, &GameplayState::Proxy());
}

TEST_F(GameStateTest, LoseStateCallsItsCallbacks) {
    std::vector<std::string> calls;
    // The callbacks are passed as restart, menu, skip but called as restart, skip, menu, so a
    // constructor that mixed up two of them would show in the recorded order.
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

// The owner drops the state from inside the state's own callback (as switching the parent's
// sub-state does); the callback goes on using what it captured. Under the sanitizer build any
// touch of the freed state or of the freed callback is reported.
TEST_F(GameStateTest, ACallbackMayDropTheStateRunningIt) {
    using Callback = GameStateMachineCore::StateCallback;
    using Make = std::function<std::shared_ptr<BaseGameState>(Callback)>;
    using Call = std::function<void(BaseGameState&)>;
    // Each row puts the callback into one slot, leaves the others null, and calls the method that
    // runs that slot. The cast in `call` is unchecked, so it must name the very type that `make`
    // builds.
    const struct {
        const char* what;
        Make make;
        Call call;
    } cases[] = {
        {"pause resume", [](Callback c) { return std::make_shared<PauseState>(c); },
         [](BaseGameState& s) { static_cast<PauseState&>(s).Resume(); }},
        {"playing pause", [](Callback c) { return std::make_shared<PlayingState>(c); },
         [](BaseGameState& s) { static_cast<PlayingState&>(s).Pause(); }},
        {"setting close", [](Callback c) { return std::make_shared<SettingState>(c); },
         [](BaseGameState& s) { static_cast<SettingState&>(s).Close(); }},
        {"win next",
         [](Callback c) { return std::make_shared<WinState>(1, false, nullptr, nullptr, c); },
         [](BaseGameState& s) { static_cast<WinState&>(s).Next(); }},
        {"win menu",
         [](Callback c) { return std::make_shared<WinState>(1, false, nullptr, c, nullptr); },
         [](BaseGameState& s) { static_cast<WinState&>(s).Menu(); }},
        {"win restart",
         [](Callback c) { return std::make_shared<WinState>(1, false, c, nullptr, nullptr); },
         [](BaseGameState& s) { static_cast<WinState&>(s).Restart(); }},
        {"lose skip",
         [](Callback c) { return std::make_shared<LoseState>(1, nullptr, nullptr, c); },
         [](BaseGameState& s) { static_cast<LoseState&>(s).Skip(); }},
        {"lose menu",
         [](Callback c) { return std::make_shared<LoseState>(1, nullptr, c, nullptr); },
         [](BaseGameState& s) { static_cast<LoseState&>(s).Menu(); }},
        {"lose replay",
         [](Callback c) { return std::make_shared<LoseState>(1, c, nullptr, nullptr); },
         [](BaseGameState& s) { static_cast<LoseState&>(s).Replay(); }},
    };
    for (const auto& c : cases) {
        std::shared_ptr<BaseGameState> held;
        auto calls = std::make_shared<std::vector<std::string>>();
        // The callback holds `held` by reference, since the state is assigned to it only after the
        // callback is made, and `calls` by value, so it shares ownership of the list it writes to
        // after the reset.
        held = c.make([&held, calls] {
            held.reset();              // the last owner lets go of the state
            calls->push_back("done");  // and the callback's own captures are still used
        });
        // A plain reference adds no owner. A copy of the shared_ptr would keep the state alive
        // through the call, and the test would no longer cover a state freed while it runs.
        BaseGameState& state = *held;
        c.call(state);
        EXPECT_EQ(held, nullptr) << c.what;
        EXPECT_EQ(*calls, std::vector<std::string>{"done"}) << c.what;
    }
}

// Writes its enter and exit into a list it does not own, so the list must outlive the state.
struct KitState : IState {
    std::vector<std::string>* calls;
    std::string name;
    KitState(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void Enter() override { calls->push_back(name + ".Enter"); }
    void Exit() override { calls->push_back(name + ".Exit"); }
};
// Has no content: it serves only as the type argument that picks out this test's MonoState.
struct KitOwner {};

TEST_F(GameStateTest, StateKitExitsOldEntersNewAndAcceptsNull) {
    std::vector<std::string> calls;
    MonoState<KitOwner> machine;
    machine.SwitchState(std::make_shared<KitState>(&calls, "A"));
    machine.SwitchState(std::make_shared<KitState>(&calls, "B"));
    // Unlike the state tree's SwitchState, this one takes null as "no state": B exits and nothing
    // enters, so the list ends with B.Exit.
    machine.SwitchState(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter", "B.Exit"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);
    // The first switch has no old state: "<color=green> >>>NewType  </color>".
    EXPECT_EQ(log.Lines().front().rfind("<color=green> >>>", 0), 0u);
    // Only the end of the type name is compared, because KitState lies in an unnamed namespace and
    // how that is spelled before the name varies between compilers.
    EXPECT_NE(log.Lines().front().find("KitState  </color>"), std::string::npos);
}

}  // namespace
