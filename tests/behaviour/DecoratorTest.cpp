// Decorators and conditions: result mapping, Repeat's flags, the game-time waits of Wait and
// Timeout, and children that stop being ticked while they run.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/behaviour/Failure.h"
#include "game/ai/behaviour/Inverter.h"
#include "game/ai/behaviour/Repeat.h"
#include "game/ai/behaviour/Succeed.h"
#include "game/ai/behaviour/Timeout.h"
#include "game/ai/behaviour/Wait.h"
#include "tests/behaviour/BehaviourTestSupport.h"

namespace {

using namespace bttest;
using BehaviourTreeSystem::Runtime::Succeed;
using BehaviourTreeSystem::Runtime::Wait;
using BehaviourTreeSystem::Runtime::Decorators::Inverter;
using BehaviourTreeSystem::Runtime::Decorators::Repeat;
using BehaviourTreeSystem::Runtime::Decorators::Timeout;
using FailureNode = BehaviourTreeSystem::Runtime::Failure;

// Wraps one scripted child in a decorator or condition and compares the node's result with what
// the child's trace says it was asked to do. Result mapping and conditions need no clock, while
// Wait and Timeout run in the TimedTest fixture, where a frame advances game time before each
// tick. A theme across the tests is the child left running: when its parent stops ticking it, it
// must get a stop and later start afresh.
TEST(Decorators, MapTheirChildsResult) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Node>(std::unique_ptr<Node>)> wrap;
        State child, expected;
    };
    auto inverter = [](std::unique_ptr<Node> c) { return Decorate<Inverter>(std::move(c)); };
    auto succeed = [](std::unique_ptr<Node> c) { return Decorate<Succeed>(std::move(c)); };
    auto failure = [](std::unique_ptr<Node> c) { return Decorate<FailureNode>(std::move(c)); };
    // Builds a wrapper with the two flags fixed. The inner lambda copies them with [=] because it
    // is called after this one has returned and its parameters are gone.
    auto repeat = [](bool onSuccess, bool onFailure) {
        return [=](std::unique_ptr<Node> c) {
            auto r = Decorate<Repeat>(std::move(c));
            r->restartOnSuccess = onSuccess;
            r->restartOnFailure = onFailure;
            return r;
        };
    };
    const std::vector<Case> cases = {
        {"inverter", inverter, R, R},
        {"inverter", inverter, F, S},
        {"inverter", inverter, S, F},
        {"succeed", succeed, R, R},
        {"succeed", succeed, F, S},
        {"succeed", succeed, S, S},
        {"failure", failure, R, R},
        {"failure", failure, F, F},
        {"failure", failure, S, F},
        {"repeat both", repeat(true, true), S, R},
        {"repeat both", repeat(true, true), F, R},
        {"repeat both", repeat(true, true), R, R},
        {"repeat success", repeat(true, false), S, R},
        {"repeat success", repeat(true, false), F, F},
        {"repeat failure", repeat(false, true), S, S},
        {"repeat failure", repeat(false, true), F, R},
        {"repeat never", repeat(false, false), S, S},
        {"repeat never", repeat(false, false), F, F},
        {"repeat never", repeat(false, false), R, R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " over " + std::string(StateName(c.child)));
        Trace t;
        auto node = c.wrap(Act(t, "C", {c.child}));
        EXPECT_EQ(node->Execute(), c.expected);
        // Also holds for the repeating rows: a restart means returning Running and waiting for the
        // next tick, not looping within this one.
        EXPECT_EQ(Count(t, "C.exec"), 1);
    }
}

TEST(Decorators, WithoutAChildFailAndNeverRepeatNothing) {
    // Nodes made without Decorate, so their child pointer stays null. Execute has to cope with
    // that and fail, Succeed and Repeat included.
    std::vector<std::unique_ptr<Node>> nodes = Nodes(
        std::make_unique<Inverter>(), std::make_unique<Succeed>(), std::make_unique<FailureNode>(),
        std::make_unique<Repeat>(), std::make_unique<Timeout>());
    engine::Engine engine;
    for (auto& n : nodes) {
        SCOPED_TRACE(n->GetName());
        EXPECT_EQ(n->Execute(), F);
    }
}

TEST(Decorators, RepeatStartsItsChildAfreshAfterEachRun) {
    Trace t;
    auto r = Decorate<Repeat>(Act(t, "C", {S}));
    r->Execute();
    r->Execute();
    // Two full start-to-stop cycles, one per tick: the finished child is started again, not merely
    // executed again.
    EXPECT_EQ(t, (Trace{"C.start", "C.exec", "C.stop", "C.start", "C.exec", "C.stop"}));
}

TEST(Decorators, RepeatNamesItsFlags) {
    const std::vector<std::tuple<bool, bool, std::string>> cases = {
        {true, true, "Repeat on:\n Success and Failure"},
        {true, false, "Repeat on:\n Success"},
        {false, true, "Repeat on:\n Failure"},
        {false, false, "Repeat on:\n Never"}};
    for (const auto& [onSuccess, onFailure, name] : cases) {
        Repeat r;
        r.restartOnSuccess = onSuccess;
        r.restartOnFailure = onFailure;
        EXPECT_EQ(r.GetName(), name);
    }
}

// Frames of a quarter second: game times are exact in binary, so "more than one second" is
// reached on the fifth tick after the start, not a rounding error earlier or later.
class TimedTest : public ::testing::Test {
protected:
    // Call it before Execute: a tick without a frame in between sees the same game time as the one
    // before.
    void Frame() { engine_.Step(0.25f); }
    engine::Engine engine_;
};

TEST_F(TimedTest, WaitTicksItsChildOnlyAfterMoreThanItsDuration) {
    Trace t;
    auto w = Decorate<Wait>(Act(t, "C", {S}));
    std::vector<State> results;
    for (int i = 0; i < 6; ++i) {
        Frame();
        results.push_back(w->Execute());
    }
    // Started on tick 0; elapsed 0, .25, .5, .75, 1 (not more than 1), 1.25.
    EXPECT_EQ(results, (std::vector<State>{R, R, R, R, R, S}));
    // The child appears once, on the sixth tick. The five waiting ticks neither start nor execute
    // it.
    EXPECT_EQ(t, (Trace{"C.start", "C.exec", "C.stop"}));
}

TEST_F(TimedTest, WaitLengthNeverGoesBelowZero) {
    Trace t;
    auto w = Decorate<Wait>(Act(t, "C", {S}));
    w->duration = 0.2f;
    // Chosen so that the variation outweighs the 0.2 second duration and would push the length
    // below zero.
    w->rangeVariation = {-1, -1};
    Frame();
    EXPECT_EQ(w->Execute(), R);  // no time has passed yet
    // Exactly zero, not a small negative number. The first tick still waits because 0 elapsed is
    // not more than 0; one frame later 0.25 is, and the child runs.
    EXPECT_EQ(w->_currentDuration, 0.0f);
    Frame();
    EXPECT_EQ(w->Execute(), S);
}

TEST_F(TimedTest, WaitStandsStillWhileGameTimeIsPaused) {
    Trace t;
    auto w = Decorate<Wait>(Act(t, "C", {S}));
    Frame();
    w->Execute();
    // With scale 0 the 20 frames below, 5 seconds of steps, add no game time, so the wait must not
    // end.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_EQ(w->Execute(), R);
    }
    EXPECT_TRUE(t.empty());
}

TEST_F(TimedTest, TimeoutFailsAfterItsTimeAndAbortsTheRunningChild) {
    Trace t;
    auto to = Decorate<Timeout>(Act(t, "C", {R}));
    std::vector<State> results;
    for (int i = 0; i < 6; ++i) {
        Frame();
        results.push_back(to->Execute());
    }
    // Same strict comparison as Wait: elapsed time is exactly 1 on the fifth tick, which still
    // runs the child, and 1.25 on the sixth, which fails.
    EXPECT_EQ(results, (std::vector<State>{R, R, R, R, R, F}));
    // Five ticks of the child, none on the timed-out tick, and one stop: the child is no
    // longer started, so the next run of the timeout starts it afresh.
    EXPECT_EQ(Count(t, "C.exec"), 5);
    EXPECT_EQ(Count(t, "C.stop"), 1);
    EXPECT_FALSE(to->child->started);
    Frame();
    // Running, not Failure, shows that the new run measures from its own start and not from the
    // first one.
    EXPECT_EQ(to->Execute(), R);
    EXPECT_EQ(Count(t, "C.start"), 2);
}

TEST_F(TimedTest, TimedNodesNameTheirAuthoredLengthUntilBound) {
    Wait w;
    w.duration = 1.5f;
    w.rangeVariation = {0.5f, 2};
    // The length has two decimals and the variation is printed as given, with a minus before the
    // first number and a plus before the second. The untouched Timeout below shows its defaults, 1
    // second and no variation.
    EXPECT_EQ(w.GetName(), "Wait \n 1.50 [-0.5,+2] ");
    Timeout to;
    EXPECT_EQ(to.GetName(), "Timeout \n 1.00 [-0,+0] ");
}

TEST(Conditions, RunTheirChildOnlyWhileTheConditionDiffersFromRevert) {
    const std::vector<std::tuple<bool, bool, bool>> cases = {// flag, revert, child runs
                                                             {true, false, true},
                                                             {false, false, false},
                                                             {true, true, false},
                                                             {false, true, true}};
    // The child runs exactly when flag and revert differ. The bindings refer to the tuples inside
    // cases, so the pointer given to Flagged stays valid for the whole pass.
    for (const auto& [flag, revert, runs] : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << flag << " revert " << revert);
        Trace t;
        auto c = std::make_unique<Flagged>(&flag);
        c->revert = revert;
        c->child = Act(t, "C", {S});
        EXPECT_EQ(c->Execute(), runs ? S : F);
        EXPECT_EQ(Count(t, "C.exec"), runs ? 1 : 0);
    }
}

TEST(Conditions, AChildLeftRunningWhenTheConditionFailsIsAbortedAndRestartsLater) {
    bool flag = true;
    Trace t;
    auto c = std::make_unique<Flagged>(&flag);
    c->child = Act(t, "C", {R});
    EXPECT_EQ(c->Execute(), R);
    // Flagged reads this variable through its pointer on each tick, so changing it here flips the
    // condition under a running child.
    flag = false;
    EXPECT_EQ(c->Execute(), F);
    // The second tick adds a stop but no exec: the child is ended without being asked for another
    // result.
    EXPECT_EQ(t, (Trace{"C.start", "C.exec", "C.stop"}));
    flag = true;
    c->Execute();
    EXPECT_EQ(Count(t, "C.start"), 2);
}

TEST(Conditions, NameTheirFormAndClass) {
    Flagged c;
    // The class part is the concrete type's name, and revert changes only the words before it.
    EXPECT_EQ(c.GetName(), "IF: \nFlagged");
    c.revert = true;
    EXPECT_EQ(c.GetName(), "IF NOT: \nFlagged");
}

}  // namespace
