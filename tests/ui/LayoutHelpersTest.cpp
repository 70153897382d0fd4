// Layout helpers: flexible groups sized to their children, the summing size fitter, the one-off
// branch refresh, the foldable panel and the rotation shake.
#include "engine/core/Random.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "game/ui/layout/BetterContentSizeFitter.h"
#include "game/ui/layout/ContentFitterRefresh.h"
#include "game/ui/layout/FlexibleHorizontalLayoutGroup.h"
#include "game/ui/layout/FlexibleVerticalLayoutGroup.h"
#include "game/ui/layout/UI_Foldable.h"
#include "game/ui/layout/UI_RotationShake.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Vector2;

// Each test builds a small tree of rects in code, attaches one or more layout components and
// compares the resulting sizes with hand-computed sums. The flexible groups and the summing fitter
// are driven by direct calls, so no frame has to pass. The refresh, the foldable and the shake
// react to activation instead: their holder is switched off, wired up and then switched on. The
// two animated ones are then advanced with Seconds, because their results appear over time.
TEST_F(UiTest, FlexibleGroupsTakeTheSumOfTheirChildren) {
    struct Case {
        int children;
        float expected;
    };
    // Gaps lie between cells, so three cells give 3 * 100 + 2 * 10 = 320 and one cell gives 100
    // with no gap. An empty group must come out at 0, not at minus one spacing.
    for (const Case c : {Case{3, 320}, Case{1, 100}, Case{0, 0}}) {
        // The 999 is a length no case expects, so a group that leaves its size alone fails even
        // with no children. The 50 across must survive although the cells measure 40 that way.
        auto& row = Rect("Row", {999, 50});
        auto& h = row.gameObject().AddComponent<FlexibleHorizontalLayoutGroup>();
        h.SetSpacing(10);
        auto& column = Rect("Column", {50, 999});
        auto& v = column.gameObject().AddComponent<FlexibleVerticalLayoutGroup>();
        v.SetSpacing(10);
        for (int i = 0; i < c.children; ++i) {
            Rect("Cell", row.transform(), {100, 40});
            Rect("Cell", column.transform(), {40, 100});
        }
        h.SetLayoutHorizontal();
        v.SetLayoutVertical();
        EXPECT_EQ(row.size(), Vector2(c.expected, 50)) << c.children;
        EXPECT_EQ(column.size(), Vector2(50, c.expected)) << c.children;
        // Both trees go at once, before the next case builds its own under the same names.
        engine::DestroyImmediate(row.gameObject());
        engine::DestroyImmediate(column.gameObject());
    }
}

TEST_F(UiTest, BetterFitterSumsAlongItsGroupsOrientationWithoutSpacing) {
    auto& row = Rect("Row", {10, 10});
    // The spacing is set so that it would show: counted in, two cells would give 100 + 25 + 100 =
    // 225 instead of the expected 200.
    row.gameObject().AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(25);
    auto& rowFit = row.gameObject().AddComponent<BetterContentSizeFitter>();
    auto& bare = Rect("Bare", {10, 10});  // no group: vertical
    auto& bareFit = bare.gameObject().AddComponent<BetterContentSizeFitter>();
    for (int i = 0; i < 2; ++i) {
        Rect("Cell", row.transform(), {100, 40});
        Rect("Cell", bare.transform(), {100, 40});
    }
    // Refresh returns the length it has just applied. The row adds widths, 100 + 100, while the
    // bare rect adds heights, 40 + 40; the other axis keeps its 10 in both.
    EXPECT_FLOAT_EQ(rowFit.Refresh(), 200);
    EXPECT_EQ(row.size(), Vector2(200, 10));
    EXPECT_FLOAT_EQ(bareFit.Refresh(), 80);
    EXPECT_EQ(bare.size(), Vector2(10, 80));
}

TEST_F(UiTest, RefreshSettlesInnerLayoutsBeforeOuterOnes) {
    auto& outer = Rect("Outer", {10, 10});
    // The branch stays off until it is complete, so the refresh added last finds all children in
    // place when it is switched on.
    outer.gameObject().SetActive(false);
    outer.gameObject().AddComponent<FlexibleVerticalLayoutGroup>().SetSpacing(5);
    auto& row = Rect("Row", outer.transform(), {10, 40});
    row.gameObject().AddComponent<FlexibleHorizontalLayoutGroup>().SetSpacing(10);
    for (int i = 0; i < 3; ++i) Rect("Cell", row.transform(), {100, 40});
    // This child starts 10 high and grows to its line's 30. If the outer group summed first, it
    // would get 40 + 5 + 10 = 55 instead of 75, which is how a wrong order shows up.
    auto& label = Rect("Fitted", outer.transform(), {10, 10});
    label.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    auto& fit = label.gameObject().AddComponent<engine::ContentSizeFitter>();
    fit.SetVerticalFit(engine::FitMode::PreferredSize);
    Rect("Line", label.transform(), {10, 30});
    outer.gameObject().AddComponent<ContentFitterRefresh>();
    outer.gameObject().SetActive(true);  // created now: the branch settles at once
    // The row's width comes from its own cells, 3 * 100 + 2 * 10, replacing the 10 it was created
    // with.
    EXPECT_EQ(row.size(), Vector2(320, 40));
    EXPECT_FLOAT_EQ(label.height(), 30);
    EXPECT_FLOAT_EQ(outer.height(), 40 + 5 + 30);
}

TEST_F(UiTest, FoldableOpensClosesAndIgnoresCloseWhileInactive) {
    auto& holder = Rect("Foldable", {400, 400});
    // Switched off so that container and bg are assigned before the foldable first becomes active.
    holder.gameObject().SetActive(false);
    AnimatedContainer& panel = Panel("Panel", holder.transform());
    // The backdrop is not a child of the holder and starts switched off, so finding it on later
    // proves that Open did it.
    auto& bg = Rect("Backdrop", {1080, 1920});
    bg.gameObject().SetActive(false);
    auto& foldable = holder.gameObject().AddComponent<UI::UI_Foldable>();
    foldable.container = &panel;
    foldable.bg = &bg.gameObject();

    foldable.Close();  // inactive: nothing
    EXPECT_FALSE(holder.gameObject().activeSelf());
    holder.gameObject().SetActive(true);  // becoming active puts the panel closed
    EXPECT_FALSE(panel.IsOpen());
    foldable.Open();
    Seconds(0.4f);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(bg.gameObject().activeSelf());
    foldable.Close();
    // Closing takes time: the backdrop and the holder are checked once the animation has had 0.4 s
    // to run out.
    Seconds(0.4f);
    EXPECT_FALSE(bg.gameObject().activeSelf());
    EXPECT_FALSE(holder.gameObject().activeSelf());

    // The finished close switched the holder off, so it has to be switched on again before Toggle
    // can open it.
    holder.gameObject().SetActive(true);
    // Created after the holder, this rect takes the last place. Without it the holder could
    // already be last and the index check would prove nothing.
    Rect("Sibling", {10, 10});
    foldable.SetAsLastSibling = true;
    foldable.Toggle();
    EXPECT_EQ(holder.transform().GetSiblingIndex(), canvasObject->transform().childCount() - 1);
    // No time has passed since Toggle, so the panel is still on its way.
    EXPECT_TRUE(panel.InAnimation());
}

TEST_F(UiTest, LoopingShakeWithRandomRangeWaitsOneToTwoSeconds) {
    // A fixed seed makes the drawn pauses the same on each run.
    engine::Random::Seed(7);
    auto& chest = Rect("Chest", {100, 100});
    chest.gameObject().SetActive(false);
    auto& shake = chest.gameObject().AddComponent<UI::UI_RotationShake>();
    shake.rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    shake.rotationMultiplier = 30;
    shake.rotationOffset = 5;
    shake.loop = true;
    shake.useRandomRange = true;
    shake.playOnActivate = true;
    std::vector<double> done;
    shake.OnShakeDone.Subscribe([&] { done.push_back(engine::Time::time()); });
    chest.gameObject().SetActive(true);
    Seconds(12);
    // With one-second shakes and pauses of up to two seconds, the finishes come at about 2, 5, 8
    // and 11 s at the latest, so 12 s leaves room for the three needed here.
    ASSERT_GE(done.size(), 3u);
    EXPECT_NEAR(done[0], 1 + 1, 0.1);  // the initial delay, then one shake
    for (std::size_t i = 1; i < done.size(); ++i) {
        // The times mark the ends of shakes, so a gap holds one pause plus one shake; taking off
        // the duration leaves the pause. The 0.05 on either side absorbs the frame steps.
        const double gap = done[i] - done[i - 1] - shake.duration;
        EXPECT_GE(gap, 1 - 0.05);
        EXPECT_LE(gap, 2 + 0.05);
    }
    const float z = glm::degrees(glm::eulerAngles(chest.transform().localRotation()).z);
    chest.gameObject().SetActive(false);  // stops; the last rotation stays
    Seconds(3);
    EXPECT_FLOAT_EQ(glm::degrees(glm::eulerAngles(chest.transform().localRotation()).z), z);
    // Counted after the object was switched off, so one more finished shake would mean that the
    // loop had survived the deactivation.
    const std::size_t count = done.size();
    Seconds(3);
    EXPECT_EQ(done.size(), count);
}

}  // namespace
}  // namespace uitest
