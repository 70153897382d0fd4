// Animated panels: the default close, real-time animation while paused, callbacks of opening an
// open panel and closing a closed one, interruptions, toggling, scrubbing with the in and out
// curves, the creation step and unknown orders.
#include <gmock/gmock.h>

#include "engine/core/GameError.h"
#include "tests/support/ErrorCapture.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Vector2;
using Order = AnimatedContainer::Order;

// Drives AnimatedContainer panels through opening, closing, toggling and direct scrubbing, and
// reads the outcome from the components they animate: the canvas group's alpha, the anchored
// position and the local scale. A panel's open place is (0, 0); closed, it is parked its own size
// away, with alpha and horizontal scale at 0. Two things change at different moments: IsOpen flips
// as soon as a change is asked for, while the callback waits for the animation to end. Tests
// therefore check once right after the call and again after stepping time with Seconds or Frames.
float Alpha(AnimatedContainer& c) {
    return c.GetComponent<engine::CanvasGroup>()->alpha;
}
Vector2 Position(AnimatedContainer& c) {
    return c.RectTransform()->anchoredPosition();
}
engine::Vector3 Scale(AnimatedContainer& c) {
    return c.transform().localScale();
}

TEST_F(UiTest, DefaultCloseSlidesDownCollapsesAndFadesOverRealTime) {
    auto& panel = Panel("Panel", [](AnimatedContainer& c) { c.startHidden = false; });
    ASSERT_TRUE(panel.IsOpen());
    engine::Time::SetTimeScale(0);  // paused game: panels still animate
    int closed = 0;
    bool inactiveInCallback = false;
    panel.Close([&] {
        ++closed;
        // Records the state inside the callback, because the object must already be switched off
        // when the action runs; a check afterwards could not tell the order.
        inactiveInCallback = !panel.gameObject().activeSelf();
    });
    EXPECT_FALSE(panel.IsOpen());  // flips when the animation starts
    EXPECT_TRUE(panel.InAnimation());
    // Input is cut off from the first moment of the close, not when it ends.
    EXPECT_FALSE(panel.GetComponent<engine::CanvasGroup>()->interactable);

    // The bounds are wide so that they prove only that the panel is under way, whatever the exact
    // shape of the curves.
    Seconds(0.15f);
    EXPECT_LT(Position(panel).y, -10);
    EXPECT_GT(Position(panel).y, -290);
    EXPECT_GT(Scale(panel).x, 0.05f);
    EXPECT_LT(Scale(panel).x, 0.95f);
    EXPECT_FLOAT_EQ(Scale(panel).y, 1);
    EXPECT_GT(Alpha(panel), 0.05f);
    EXPECT_LT(Alpha(panel), 0.95f);
    // At 0.25 s in all the close is still running; by 0.35 s it has to be over.
    Seconds(0.1f);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(panel.gameObject().activeSelf());

    Seconds(0.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(inactiveInCallback);
    EXPECT_FALSE(panel.InAnimation());
    EXPECT_EQ(Position(panel), Vector2(0, -300));  // its own height
    EXPECT_EQ(Scale(panel), engine::Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(Alpha(panel), 0);
    // A further second shows that the action is not run twice.
    Seconds(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(UiTest, TimeTypeDecidesWhetherAPausedGameHoldsTheAnimation) {
    struct Case {
        AnimatedContainer::TimeType timeType;
        bool finishes;
    };
    for (const Case c : {Case{AnimatedContainer::TimeType::unscaled, true},
                         Case{AnimatedContainer::TimeType::scaled, false}}) {
        auto& panel = Panel("Panel", [&](AnimatedContainer& p) { p.timeType = c.timeType; });
        ASSERT_FALSE(panel.gameObject().activeSelf());  // starts hidden and switched off
        engine::Time::SetTimeScale(0);
        int opened = 0;
        // Opening switches the object on and flips IsOpen whatever the time type; only the
        // movement depends on the clock. With the time scale at 0 a scaled panel stays in its
        // animation and never calls back.
        panel.Open([&] { ++opened; });
        EXPECT_TRUE(panel.gameObject().activeSelf());
        EXPECT_TRUE(panel.IsOpen());
        Seconds(0.5f);
        EXPECT_EQ(opened, c.finishes ? 1 : 0);
        EXPECT_EQ(panel.InAnimation(), !c.finishes);
        if (c.finishes) {
            EXPECT_EQ(Position(panel), Vector2(0, 0));
            EXPECT_FLOAT_EQ(Alpha(panel), 1);
            // The z scale is 0 even on a fully open panel, so a comparison with (1, 1, 1) would
            // fail.
            EXPECT_EQ(Scale(panel), engine::Vector3(1, 1, 0));
            EXPECT_TRUE(panel.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
        }
        // Put back so that the next round builds its panel with time running and no earlier panel
        // alive.
        engine::Time::SetTimeScale(1);
        engine::DestroyImmediate(panel.gameObject());
    }
}

TEST_F(UiTest, OpeningAnOpenPanelOrClosingAClosedOneCallsBackAtOnce) {
    auto& panel = Panel("Panel", [](AnimatedContainer& c) { c.startHidden = false; });
    int calls = 0;
    panel.Open([&] { ++calls; });
    // No frame has run, so the action was called inside Open itself.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(panel.InAnimation());

    // Hide closes without animating, which leaves the Close below nothing to do but call back.
    panel.Hide();
    panel.Close([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    panel.Close();  // nothing to do, nothing happens
    EXPECT_FALSE(panel.InAnimation());

    // A panel under an inactive parent closes at once, its action run.
    auto& holder = Rect("Holder", {100, 100});
    auto& inner =
        Panel("Inner", holder.transform(), [](AnimatedContainer& c) { c.startHidden = false; });
    // The inner panel is still switched on itself, but nothing animates under an inactive parent,
    // so waiting for an animation would lose the action.
    holder.gameObject().SetActive(false);
    inner.Close([&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

TEST_F(UiTest, CloseRightAfterOpenClosesFromThePartlyOpenedPlace) {
    auto& panel = Panel("Panel");
    int opened = 0, closed = 0;
    panel.Open([&] { ++opened; });
    Frames(6);  // a third of the way
    // Read before the close as the reference; the two asserts make sure the open is neither barely
    // begun nor nearly done.
    const float partway = Position(panel).y;
    ASSERT_GT(partway, -290);
    ASSERT_LT(partway, -10);
    panel.Close([&] { ++closed; });
    // The close starts from where the open left the panel, not from fully open.
    EXPECT_LE(Position(panel).y, partway);
    // Leaves room for a small first step down: from -200, anything above -220 and up to -200
    // passes, while a close starting from the open place would read about 0.
    EXPECT_GT(Position(panel).y, partway - 20);
    Seconds(0.4f);
    EXPECT_EQ(opened, 0);  // the interrupted open never calls back
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(UiTest, ToggleShowsHidesOrAnimates) {
    auto& panel = Panel("Panel");
    // False switches at once, with no frames needed; true animates.
    panel.Toggle(false);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(panel), 1);
    EXPECT_EQ(Position(panel), Vector2(0, 0));
    panel.Toggle(false);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Toggle(true);
    EXPECT_TRUE(panel.InAnimation());
    Seconds(0.4f);
    EXPECT_TRUE(panel.IsOpen());
    panel.Toggle(true);
    EXPECT_TRUE(panel.InAnimation());
    // Already closed in state while the panel is still moving.
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(UiTest, SetValueUsesInCurvesGoingUpAndOutCurvesGoingDown) {
    auto& panel = Panel("Panel", [](AnimatedContainer& c) {
        c.startHidden = false;
        c.alphaCurveIn = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The in and out curves differ on purpose, so a reading shows which was used: at 0.8 the
        // in curve gives alpha 0.8, where this one would give 0.25.
        c.alphaCurveOut = engine::AnimationCurve::Constant(0, 1, 0.25f);
        c.curveIn = engine::AnimationCurve::Linear(0, 0, 1, 1);
        c.curveOut = engine::AnimationCurve::Linear(0, 0, 1, 2);
        c.curveInScale = engine::AnimationCurve::Linear(0, 0, 1, 1);
    });
    panel.SetValue(0.8f);
    EXPECT_FLOAT_EQ(Alpha(panel), 0.8f);
    // The in curve reads 0.8, so a fifth of the 300 units is still to go: -60.
    EXPECT_NEAR(Position(panel).y, -300 * 0.2f, 1e-3f);
    EXPECT_NEAR(Scale(panel).x, 0.8f, 1e-5f);  // from 0, not from targetScale
    EXPECT_FLOAT_EQ(Scale(panel).z, 0);
    // Lower than the last value, so the out curves apply. The position curve reads 1 at 0.5 and
    // puts the panel at 0, where the in curve would have left it at -150.
    panel.SetValue(0.5f);
    EXPECT_FLOAT_EQ(Alpha(panel), 0.25f);
    EXPECT_NEAR(Position(panel).y, -300 + 300 * 1.0f, 1e-3f);  // out curve reads 1 at 0.5
    // The remembered value is what the next call is compared with to choose between in and out.
    EXPECT_FLOAT_EQ(panel.lastValue, 0.5f);
}

TEST_F(UiTest, DirectionParksThePanelOnItsSide) {
    struct Case {
        AnimatedContainer::Direction direction;
        Vector2 parked;
    };
    // Parked places follow from the panel's size, 400 by 300: sideways uses the width, up and down
    // the height.
    const Case cases[] = {{AnimatedContainer::Direction::Right, {400, 0}},
                          {AnimatedContainer::Direction::Left, {-400, 0}},
                          {AnimatedContainer::Direction::Up, {0, 300}},
                          {AnimatedContainer::Direction::Down, {0, -300}}};
    auto& panel = Panel("Panel");
    for (const Case& c : cases) {
        panel.SetDirection(c.direction, true);
        EXPECT_EQ(panel.targetPosition, c.parked);
        EXPECT_EQ(Position(panel), c.parked);
        EXPECT_EQ(panel.direction, AnimatedContainer::Direction::Down);  // the field stays
    }
    panel.direction = AnimatedContainer::Direction::Left;
    // The loop left targetPosition at (0, -300), so this result can only have been worked out from
    // the field.
    EXPECT_EQ(panel.GetTargetPosition(), Vector2(-400, 0));
}

TEST_F(UiTest, ExecuteRunsEachOrderAndRejectsUnknownOnes) {
    auto& panel = Panel("Panel");
    std::vector<std::string> calls;
    // The text depends on IsOpen inside the action, so it also proves that the state changes
    // before the action runs.
    panel.Execute(Order::Show, [&] { calls.push_back(panel.IsOpen() ? "shown" : "?"); });
    panel.Execute(Order::Hide, [&] { calls.push_back(panel.IsOpen() ? "?" : "hidden"); });
    panel.Execute(Order::Open, [&] { calls.push_back("opened"); });
    // Lets the open finish; a close that interrupted it would leave "opened" out of the list.
    Seconds(0.4f);
    panel.Execute(Order::Close, [&] { calls.push_back("closed"); });
    Seconds(0.4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden", "opened", "closed"}));
    // The value 7 names no order and must raise an error instead of being passed over.
    EXPECT_THAT(testsupport::ErrorOf([&] { panel.Execute(static_cast<Order>(7), nullptr); }),
                testing::HasSubstr("order"));
}

TEST_F(UiTest, DeactivatingAPanelEndsItsAnimationWithoutTheAction) {
    auto& panel = Panel("Panel");
    int opened = 0;
    panel.Open([&] { ++opened; });
    // Three frames leave the open unfinished, so there is an animation to cut short.
    Frames(3);
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(panel.InAnimation());
    // Longer than a whole open, so a callback that was merely late would show up here.
    Seconds(0.5f);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(panel.IsOpen());  // the logical state set when the open started
}

}  // namespace
}  // namespace uitest
