// The countdown and the small counters and flags of the toolkit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "game/toolkit/AutoCountdown.h"
#include "game/toolkit/AutoIndex.h"
#include "game/toolkit/PriorityBool.h"
#include "game/toolkit/StackEvent.h"
#include "game/toolkit/StackedBool.h"
#include "tests/support/ErrorCapture.h"

namespace {

// What one countdown reports over a run of ticks: "t0.40" for a tick, "done" for a completion.
std::vector<std::string> TickAll(AutoCountdown& countdown, const std::vector<float>& steps) {
    // Local to this call, yet the subscribed lambdas refer to it, so a caller must not tick the
    // countdown again after the return.
    std::vector<std::string> seen;
    countdown.OnTick.Subscribe([&](float p) {
        char text[16];
        // Two decimals hide the rounding of summed floats, so the reports can be compared as exact
        // text.
        std::snprintf(text, sizeof text, "t%.2f", static_cast<double>(p));
        seen.emplace_back(text);
    });
    countdown.OnCompleted.Subscribe([&] { seen.emplace_back("done"); });
    // Both subscriptions come first, or the early reports would be missed.
    for (float step : steps) countdown.Tick(step);
    return seen;
}

TEST(AutoCountdown, TicksCompletesAndLoopsAsTheTableSays) {
    struct Case {
        const char* what;
        float duration;
        bool loop;
        std::vector<float> steps;
        std::vector<std::string> seen;
        bool completed;
        // The time reached, overshoot included: three steps of 0.4 complete at 1.2, and the fourth
        // is ignored because the countdown has finished. The completing step raises only "done",
        // with no tick beside it. In the looping case 0.7 + 0.7 completes and starts again from 0,
        // so the third step reads 0.70; carrying the extra 0.4 over would give 1.1 and a second
        // "done". A zero duration is complete from the start and raises nothing, even when
        // looping.
        float current;
    } cases[] = {
        {"steps of 0.4",
         1,
         false,
         {0.4f, 0.4f, 0.4f, 0.4f},
         {"t0.40", "t0.80", "done"},
         true,
         1.2f},
        {"exactly the duration", 1, false, {1}, {"done"}, true, 1},
        {"looping drops the overshoot",
         1,
         true,
         {0.7f, 0.7f, 0.7f},
         {"t0.70", "done", "t0.70"},
         false,
         0.7f},
        {"duration 0 never completes again", 0, false, {1, 1}, {}, true, 0},
        {"duration 0 looping", 0, true, {1}, {}, true, 0},
    };
    for (const Case& c : cases) {
        AutoCountdown countdown(c.duration, c.loop);
        EXPECT_EQ(TickAll(countdown, c.steps), c.seen) << c.what;
        EXPECT_EQ(countdown.Completed(), c.completed) << c.what;
        EXPECT_NEAR(countdown.CurrentValue(), c.current, 1e-5f) << c.what;
    }
}

TEST(AutoCountdown, RestartCountsAgainAndTheConstructorsSubscribe) {
    int completed = 0, restarted = 0;
    std::vector<float> ticks;
    AutoCountdown countdown(
        2, false, [&](float p) { ticks.push_back(p); }, [&] { ++completed; });
    countdown.OnRestart.Subscribe([&] { ++restarted; });
    // Ticks report progress, not time: 1 of 2 is 0.5.
    countdown.Tick(1);
    // Reaches 2.5 of 2, so it completes without a tick, and the value left is 2 - 2.5 = -0.5.
    countdown.Tick(1.5f);
    EXPECT_TRUE(countdown.Completed());
    EXPECT_FLOAT_EQ(countdown.CountdownValue(), -0.5f);
    countdown.Restart();
    EXPECT_FALSE(countdown.Completed());
    EXPECT_EQ(restarted, 1);
    countdown.Tick(0.5f);
    EXPECT_EQ(countdown.ToString(), "Timer:0.50/2.00. Progress:0.25");
    // One entry from before the restart and one after it (0.5 / 2); the completing step added
    // none.
    EXPECT_EQ(ticks, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(completed, 1);

    AutoCountdown zero(0, false, [&] { ++completed; });
    zero.Restart();
    EXPECT_TRUE(zero.Completed()) << "a zero duration is complete after a restart too";
}

// The owner drops or replaces its countdown from inside the countdown's own event; under the
// sanitizer build any touch of the countdown after that raise is reported.
TEST(AutoCountdown, AnOwnerMayDropOrReplaceItsCountdownInsideItsEvents) {
    const struct {
        const char* what;
        bool loop;
        float step;  // 1: completes; 0.5: ticks
        bool replace;
    } cases[] = {
        {"dropped on completion", false, 1, false},
        {"dropped on completion of a loop", true, 1, false},
        {"replaced on completion", true, 1, true},
        {"dropped on a tick", false, 0.5f, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<AutoCountdown> owned = std::make_unique<AutoCountdown>(1, c.loop);
        int raised = 0;
        const auto drop = [&] {
            // Counted before the assignment, which destroys the countdown and with it the
            // subscribed copy of this lambda that may be running.
            ++raised;
            owned = c.replace ? std::make_unique<AutoCountdown>(5, false) : nullptr;
        };
        owned->OnCompleted.Subscribe(drop);
        owned->OnTick.Subscribe([&](float) { drop(); });
        // The countdown may be gone before this call returns, so a loop has to reset itself before
        // raising its event, not after.
        owned->Tick(c.step);
        EXPECT_EQ(raised, 1) << c.what;
        EXPECT_EQ(owned != nullptr, c.replace) << c.what;
        if (owned) {
            // The replacement must not receive the rest of the old one's step.
            EXPECT_EQ(owned->CurrentValue(), 0) << c.what << ": the new one is untouched";
        }
    }
}

TEST(SmallHelpers, IndexWrapsAndFlagsFollowTheirRules) {
    AutoIndex index(3);
    // A new index starts at 0, so stepping back wraps to the last of the three.
    EXPECT_EQ(index.Previous(), 2);
    EXPECT_EQ(index.Next(), 0);
    EXPECT_EQ(index.Next(), 1);
    // Set wraps as well: 7 mod 3 = 1. A negative number is refused rather than wrapped.
    index.Set(7);
    EXPECT_EQ(index.Value(), 1);
    EXPECT_EQ(testsupport::ErrorOf([&] { index.Set(-1); }), "No negative numbers");

    PriorityBool flag;
    EXPECT_TRUE(flag.Set(true, 2));
    EXPECT_FALSE(flag.Set(false, 1)) << "a lower priority cannot change it";
    EXPECT_TRUE(flag.Value());
    // An equal priority is enough to change the value; only a lower one is turned away.
    EXPECT_TRUE(flag.Set(false, 2));
    EXPECT_THROW(flag.Set(true, -1), engine::GameError);

    StackedBool stacked(false);
    // Only the addresses matter: they identify the sources, and the latest source set decides the
    // value.
    int a = 0, b = 0;
    stacked.Set(&a, true);
    stacked.Set(&b, false);
    EXPECT_FALSE(stacked.Value());
    stacked.Release(&b);
    EXPECT_TRUE(stacked.Value()) << "back to the source still holding it";
    stacked.Release(&a);
    // With no source left, the value given to the constructor is back.
    EXPECT_FALSE(stacked.Value());

    StackEvent event;
    std::vector<int> calls;
    const auto first = event.Add([&] { calls.push_back(1); });
    const auto second = event.Add([&] { calls.push_back(2); });
    // Only the handler added last runs, so the first is reached once the second is removed. With
    // none left, Invoke returns false.
    event.Invoke();
    event.Remove(second);
    event.Invoke();
    event.Remove(first);
    EXPECT_FALSE(event.Invoke());
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

}  // namespace
