// Events: subscription order, tokens, changes made by handlers during their own invocation, and
// scoped subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace {

using engine::Event;
using engine::EventToken;
using engine::ScopedSubscription;
using Calls = std::vector<std::string>;

TEST(Event, HandlersRunInSubscriptionOrderAndLeaveByToken) {
    Event<int> event;
    Calls calls;
    const EventToken a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const EventToken b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    EXPECT_NE(a, b);

    event.Invoke(1);
    event.Unsubscribe(b);
    event.Unsubscribe(b);             // twice is harmless
    event.Unsubscribe(EventToken{});  // so is a null token
    event.Invoke(2);

    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_FALSE(event.Subscribe(nullptr)) << "an empty handler gives a null token";
    EXPECT_EQ(event.Count(), 2u);
}

// What a handler does to the event while it is being invoked.
struct ReentryCase {
    const char* name;
    Calls first;   // calls of the invocation in which the change is made
    Calls second;  // calls of the next invocation
};

class EventReentryTest : public ::testing::TestWithParam<ReentryCase> {};

TEST_P(EventReentryTest, ChangesDuringAnInvocationTakeEffectFromTheNextOne) {
    const std::string name = GetParam().name;
    Event<> event;
    Calls calls;
    EventToken a, b, c;
    bool changed = false;
    a = event.Subscribe([&] {
        calls.push_back("a");
        if (changed) return;
        changed = true;
        if (name == "AddsAHandler") {
            event.Subscribe([&] { calls.push_back("new"); });
        } else if (name == "RemovesALaterHandler") {
            event.Unsubscribe(c);
        } else if (name == "RemovesItself") {
            event.Unsubscribe(a);
        } else if (name == "ClearsTheEvent") {
            event.Clear();
        } else if (name == "InvokesItself") {
            event.Invoke();
        }
    });
    b = event.Subscribe([&] { calls.push_back("b"); });
    c = event.Subscribe([&] { calls.push_back("c"); });

    event.Invoke();
    const Calls first = std::exchange(calls, {});
    event.Invoke();

    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(calls, GetParam().second);
}

// Test logs name the case instead of printing its bytes.
void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EventReentryTest,
    ::testing::Values(ReentryCase{"AddsAHandler", {"a", "b", "c"}, {"a", "b", "c", "new"}},
                      ReentryCase{"RemovesALaterHandler", {"a", "b", "c"}, {"a", "b"}},
                      ReentryCase{"RemovesItself", {"a", "b", "c"}, {"b", "c"}},
                      ReentryCase{"ClearsTheEvent", {"a", "b", "c"}, {}},
                      // The nested invocation runs the whole list before the outer one goes on.
                      ReentryCase{
                          "InvokesItself", {"a", "a", "b", "c", "b", "c"}, {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<ReentryCase>& p) { return std::string(p.param.name); });

TEST(ScopedSubscription, UnsubscribesWhenItGoesAndMovesWithItsOwner) {
    Event<> event;
    int hits = 0;
    {
        ScopedSubscription<> sub(event, [&] { ++hits; });
        event.Invoke();
        ScopedSubscription<> moved = std::move(sub);
        event.Invoke();
        EXPECT_EQ(event.Count(), 1u) << "the moved-from subscription gives nothing up";
    }
    event.Invoke();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(event.Count(), 0u);

    // Assigning over a live subscription ends it; Reset ends it early.
    int other = 0;
    ScopedSubscription<> sub(event, [&] { ++hits; });
    sub = ScopedSubscription<>(event, [&] { ++other; });
    event.Invoke();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(other, 1);
    sub.Reset();
    event.Invoke();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(ScopedSubscription, AHandlerThatEndsItsOwnSubscriptionFinishesTheInvocation) {
    Event<> event;
    Calls calls;
    ScopedSubscription<> self;
    self = ScopedSubscription<>(event, [&] {
        calls.push_back("self");
        self.Reset();
    });
    ScopedSubscription<> after(event, [&] { calls.push_back("after"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"self", "after", "after"}));
}

}  // namespace

namespace {

// A widget owning an event, and a listener on another object holding a scoped subscription to
// it: whichever goes first, nothing touches freed memory (the sanitizer build checks).
TEST(ScopedSubscription, OutlivingItsEventOrAReassignedEventIsHarmless) {
    auto widget = std::make_unique<Event<int>>();
    int heard = 0;
    ScopedSubscription<int> sub(*widget, [&](int v) { heard += v; });
    widget->Invoke(2);
    EXPECT_TRUE(sub.IsActive());
    widget.reset();
    EXPECT_FALSE(sub.IsActive());
    sub.Reset();  // the event is gone: nothing to unsubscribe from

    // Reassigning the event (as a reset of the game's statics does) drops its handlers; the old
    // subscription goes inert and never removes a handler added later.
    Event<int> event;
    ScopedSubscription<int> old(event, [&](int v) { heard += 100 * v; });
    event = Event<int>{};
    event.Subscribe([&](int v) { heard += 10 * v; });
    old.Reset();
    event.Invoke(1);
    EXPECT_EQ(heard, 12);
}

}  // namespace
