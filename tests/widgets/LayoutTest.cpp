// Layout groups, size fitters and forced rebuilds: children placed in rows and columns with
// padding, spacing and alignment, controlled and expanded children, preferred sizes reported
// upwards, and fitters that size a group or a text to its content.
#include <functional>
#include <vector>

#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "tests/render/AllocationCounter.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using engine::Vector2;

// Left edge and top edge of a child in its parent's rectangle (origin at the parent's top-left).
Vector2 TopLeftInParent(const engine::RectTransform& child) {
    // The child must have a parent rectangle, since the result is used unchecked. Both rectangles
    // are measured from their own pivot, so x and y are the offset from the pivot to the lower
    // left corner.
    const engine::Rect parent = child.parentRect()->rect();
    const engine::Rect own = child.rect();
    const Vector2 pivotInParent = Vector2(child.LocalMatrix()[3]);
    // The y axis points up, so the top is the parent's upper edge minus the child's. With centred
    // pivots, a 500x200 parent and a 100x50 child at (-180, 70) give -180 - 50 + 250 = 20 from the
    // left and 100 - (70 - 25 + 50) = 5 from the top.
    return {pivotInParent.x + own.x - parent.x,
            (parent.y + parent.height) - (pivotInParent.y + own.y + own.height)};
}

TEST_F(WidgetTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    struct Case {
        engine::TextAnchor alignment;
        float firstX, firstY;
    };
    // Group 500x200, padding left 20 right 10 top 5 bottom 15; three children 100x50, spacing 10:
    // block 320 wide, free width 470 - 320 = 150, free height 180 - 50 = 130.
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, 20, 5},
        {engine::TextAnchor::MiddleCenter, 20 + 75, 5 + 65},
        {engine::TextAnchor::LowerRight, 20 + 150, 5 + 130},
    };
    for (const Case& c : cases) {
        auto& group = Rect("Group", {0, 0}, {500, 200});
        auto& layout = group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetPadding({20, 10, 5, 15});
        layout.SetSpacing(10);
        layout.SetChildAlignment(c.alignment);
        std::vector<engine::RectTransform*> kids;
        for (int i = 0; i < 3; ++i)
            kids.push_back(&Rect("C", group.transform(), {0, 0}, {100, 50}));
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        for (int i = 0; i < 3; ++i) {
            const Vector2 tl = TopLeftInParent(*kids[i]);
            // Each child starts one width and one spacing after the one before, 100 + 10 = 110.
            // With MiddleCenter the left edges are 95, 205 and 315.
            EXPECT_NEAR(tl.x, c.firstX + 110.0f * i, 0.01f) << static_cast<int>(c.alignment);
            EXPECT_NEAR(tl.y, c.firstY, 0.01f);
            // No child control is switched on, so the group may move the children but not resize
            // them.
            EXPECT_EQ(kids[i]->size(), Vector2(100, 50));
        }
        // Axis 0 is the width and 1 the height. The preferred size is content plus padding, 350 by
        // 70, whatever the group's own 500x200 and the alignment are.
        EXPECT_FLOAT_EQ(layout.GetPreferredSize(0), 20 + 320 + 10);
        EXPECT_FLOAT_EQ(layout.GetPreferredSize(1), 5 + 50 + 15);
        engine::DestroyImmediate(group.gameObject());
    }
}

TEST_F(WidgetTest, VerticalGroupControlsAndExpandsChildren) {
    auto& group = Rect("Column", {0, 0}, {300, 400});
    auto& layout = group.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(20);
    layout.SetChildControlWidth(true);
    // Control lets the group write the widths, and expansion hands out the free width: both
    // children get 300, although B prefers only 120.
    layout.SetChildForceExpandWidth(true);
    // Heights are controlled but not asked to expand, so the children get their preferred 60 and
    // 80; with the spacing of 20, 240 of the 400 stay empty.
    layout.SetChildControlHeight(true);
    auto& a = Rect("A", group.transform(), {0, 0}, {10, 10});
    a.gameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(60);
    auto& hidden = Rect("Hidden", group.transform(), {0, 0}, {10, 10});
    hidden.gameObject().SetActive(false);  // inactive children take no room
    auto& b = Rect("B", group.transform(), {0, 0}, {10, 10});
    auto& fixed = b.gameObject().AddComponent<engine::LayoutElement>();
    fixed.SetPreferredHeight(80);
    fixed.SetPreferredWidth(120);
    auto& ignored = Rect("Ignored", group.transform(), {5, 5}, {10, 10});
    ignored.gameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(a.size(), Vector2(300, 60));  // expanded to the full width
    EXPECT_EQ(b.size(), Vector2(300, 80));
    EXPECT_NEAR(TopLeftInParent(a).y, 0, 0.01f);
    // A's 60 plus one spacing of 20. If the hidden child counted, B would start lower by at least
    // another spacing.
    EXPECT_NEAR(TopLeftInParent(b).y, 80, 0.01f);
    // An ignored child is not placed either: it keeps the position it was given.
    EXPECT_EQ(ignored.anchoredPosition(), Vector2(5, 5));
    EXPECT_FLOAT_EQ(layout.GetPreferredSize(1), 60 + 20 + 80);
    // The width reported upwards is the widest preference, B's 120, and not the 300 handed out by
    // the expansion.
    EXPECT_FLOAT_EQ(layout.GetPreferredSize(0), 120);
}

TEST_F(WidgetTest, UncontrolledChildrenKeepTheirSizeWhateverTheirAnchors) {
    auto& group = Rect("Row", {0, 0}, {600, 100});
    group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    auto& stretched = Rect("Stretched", group.transform(), {0, 0}, {-400, -20}, {0, 0});
    stretched.SetAnchorMax({1, 1});  // 200 x 80 through its anchors
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The size must survive being placed: 600 - 400 = 200 and 100 - 20 = 80. Moving the anchors to
    // a single point while keeping the negative size delta would break this.
    EXPECT_EQ(stretched.size(), Vector2(200, 80));
}

TEST_F(WidgetTest, SizeFitterSizesAGroupToItsChildrenAndNestedGroupsSettleFirst) {
    auto& outer = Rect("Outer", {0, 0}, {10, 10});
    auto& outerLayout = outer.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    outerLayout.SetSpacing(5);
    auto& outerFit = outer.gameObject().AddComponent<engine::ContentSizeFitter>();
    outerFit.SetHorizontalFit(engine::FitMode::PreferredSize);
    outerFit.SetVerticalFit(engine::FitMode::PreferredSize);
    auto& row = Rect("Row", outer.transform(), {0, 0}, {10, 10});
    auto& rowLayout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout.SetSpacing(10);
    auto& rowFit = row.gameObject().AddComponent<engine::ContentSizeFitter>();
    rowFit.SetHorizontalFit(engine::FitMode::PreferredSize);
    rowFit.SetVerticalFit(engine::FitMode::PreferredSize);
    // Three cells and two gaps make the row 3 * 100 + 2 * 10 = 320 wide and 40 high.
    for (int i = 0; i < 3; ++i) Rect("Cell", row.transform(), {0, 0}, {100, 40});
    Rect("Footer", outer.transform(), {0, 0}, {50, 30});

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
    EXPECT_EQ(row.size(), Vector2(320, 40));
    // Right only if the row is fitted before the outer group measures it. The outer group does not
    // control its children, so it reads their current size; with the row still at 10x10 the result
    // would be 50 by 10 + 5 + 30 = 45.
    EXPECT_EQ(outer.size(), Vector2(320, 40 + 5 + 30));
}

TEST_F(WidgetTest, TextReportsItsPreferredSizeToAFitter) {
    // Starts far wider than the text, so the first fit has to shrink the label.
    auto& label = Rect("Label", {0, 0}, {2000, 100});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetText("Play");
    auto& fit = label.gameObject().AddComponent<engine::ContentSizeFitter>();
    fit.SetHorizontalFit(engine::FitMode::PreferredSize);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    const float one = label.width();
    EXPECT_GT(one, 40);
    EXPECT_LT(one, 200);
    text.SetText("Play Play");
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    // By now the label is only as wide as one word, so its preferred width must come from the text
    // on a single line and not from the current width. Two words and the space between them exceed
    // twice one.
    EXPECT_GT(label.width(), 2 * one);
}

// Groups and fitters ask their children for sizes on every pass; a branch laid out again with
// nothing changed must not allocate (no fresh child lists, no text measured again).
TEST_F(WidgetTest, LayingOutAnUnchangedBranchAgainAllocatesNothing) {
    auto& column = Rect("Column", {0, 0}, {400, 10});
    auto& layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(8);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    column.gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        auto& row = Rect("Row", column.transform(), {0, 0}, {10, 10});
        auto& rowLayout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        rowLayout.SetChildControlWidth(true);
        rowLayout.SetChildControlHeight(true);
        auto& fit = row.gameObject().AddComponent<engine::ContentSizeFitter>();
        fit.SetHorizontalFit(engine::FitMode::PreferredSize);
        fit.SetVerticalFit(engine::FitMode::PreferredSize);
        auto& label = Rect("Label", row.transform(), {0, 0}, {10, 10})
                          .gameObject()
                          .AddComponent<engine::Text>();
        label.SetFontSize(40);
        label.SetText("Play Shop");
        Rect("Icon", row.transform(), {0, 0}, {10, 10})
            .gameObject()
            .AddComponent<engine::LayoutElement>()
            .SetPreferredWidth(64);
    }
    // The first rebuild may allocate: it measures the texts and builds the child lists that the
    // counted rebuild has to reuse.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    const Vector2 size = column.size();
    // Makes sure there was something to lay out. Three rows of text at size 40 exceed 120, while a
    // column that was never laid out would still be 10 high.
    ASSERT_GT(size.y, 3 * 40);
    {
        // The block confines the counter to this one rebuild, away from the setup and the checks
        // around it.
        render_test::AllocationCounter counter;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(column.size(), size);
}

TEST_F(WidgetTest, CanvasLaysOutItsBranchOnceAFrame) {
    auto& group = Rect("Row", {0, 0}, {600, 100});
    group.gameObject().AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(10);
    auto& a = Rect("A", group.transform(), {0, 0}, {100, 50});
    auto& b = Rect("B", group.transform(), {0, 0}, {100, 50});
    // No forced rebuild here: the canvas has to lay out the new row as part of an ordinary frame.
    engine.Step(1.0f / 60);
    // 100 wide plus spacing 10. Taking the difference of the two edges keeps the check independent
    // of the row's alignment.
    EXPECT_NEAR(TopLeftInParent(b).x - TopLeftInParent(a).x, 110, 0.01f);
}

}  // namespace
}  // namespace widgettest
