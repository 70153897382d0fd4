// Rectangles on a scaled canvas: sizes and corners from anchors, pivots and size deltas, screen
// points in and out, and the canvas scale factor for screens other than the reference.
#include <cmath>

#include "tests/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using engine::Vector2;

TEST_F(WidgetTest, CanvasScaleFactorBlendsWidthAndHeightRatios) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.5f, 0.5f},
        {{2160, 3840}, 0.0f, 2.0f}, {{1080, 3840}, 0.0f, 1.0f},
        {{1080, 3840}, 1.0f, 2.0f}, {{1080, 3840}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        engine::Canvas::SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        const Vector2 root = canvasObject->GetComponent<engine::RectTransform>()->size();
        EXPECT_NEAR(root.x * c.scale, c.screen.x, 0.01f);
        EXPECT_NEAR(root.y * c.scale, c.screen.y, 0.01f);
    }
}

TEST_F(WidgetTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 expectMin, expectMax;  // screen pixels at 1080x1920
    };
    const Case cases[] = {
        // Centred 100x50.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        // Stretched over the whole parent with a 10-unit margin.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {1070, 1910}},
        // Top-left corner, pivot top-left, moved right and down.
        {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {30, 1780}, {230, 1880}},
        // Bottom strip, full width, 300 high.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}, {0, 0}, {1080, 300}},
    };
    for (const Case& c : cases) {
        auto& r = Rect("R", {0, 0}, {0, 0});
        r.SetAnchorMin(c.anchorMin);
        r.SetAnchorMax(c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.position);
        r.SetSizeDelta(c.sizeDelta);
        const engine::Rect s = r.ScreenRect();
        EXPECT_NEAR(s.x, c.expectMin.x, 0.01f);
        EXPECT_NEAR(s.y, c.expectMin.y, 0.01f);
        EXPECT_NEAR(s.x + s.width, c.expectMax.x, 0.01f);
        EXPECT_NEAR(s.y + s.height, c.expectMax.y, 0.01f);
        engine::DestroyImmediate(r.gameObject());
    }
}

TEST_F(WidgetTest, CornersFollowScaleOfParentsAndTheScreen) {
    engine::Canvas::SetScreenSize({540, 960});  // half the reference
    auto& panel = Rect("Panel", {100, 0}, {400, 400});
    panel.transform().SetLocalScale({0.5f, 1, 1});  // collapsed halfway in x around its pivot
    auto& child = Rect("Child", panel.transform(), {100, 0}, {100, 100});
    const auto corners = child.GetWorldCorners();
    // Panel pivot at screen (270 + 50, 480); child 100 units right of it, scaled 0.5 and 0.5.
    EXPECT_NEAR(corners[0].x, 320 + 25 - 12.5f, 0.01f);
    EXPECT_NEAR(corners[2].x, 320 + 25 + 12.5f, 0.01f);
    EXPECT_NEAR(corners[0].y, 480 - 25, 0.01f);
    EXPECT_NEAR(corners[1].y, 480 + 25, 0.01f);
}

TEST_F(WidgetTest, ScreenPointsMapBothWays) {
    engine::Canvas::SetScreenSize({540, 960});
    auto& panel = Rect("Panel", {-200, 300}, {300, 200});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    auto& key = Rect("Key", panel.transform(), {50, 20}, {10, 10});
    const Vector2 target{400, 100};
    key.SetScreenPosition(target);
    EXPECT_NEAR(key.ScreenPosition().x, target.x, 0.01f);
    EXPECT_NEAR(key.ScreenPosition().y, target.y, 0.01f);
    EXPECT_TRUE(key.ContainsScreenPoint(target + Vector2(2, 2)));
    EXPECT_FALSE(key.ContainsScreenPoint(target + Vector2(4, 0)));  // 10 units = 5 pixels wide

    // A rectangle collapsed to scale 0 maps no point and contains none.
    panel.transform().SetLocalScale({0, 1, 0});
    Vector2 local;
    EXPECT_FALSE(key.ScreenPointToLocal(target, local));
    EXPECT_FALSE(key.ContainsScreenPoint(target));
}

TEST_F(WidgetTest, WorldSpaceCanvasesProjectThroughTheCamera) {
    engine::GameObject& marker = engine::GameObject::Create("Marker");
    marker.transform().SetPosition({2, 3, 4});
    marker.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units per metre
    auto& root = marker.AddComponent<engine::RectTransform>();
    root.SetSizeDelta({200, 100});
    marker.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    auto& icon = Rect("Icon", marker.transform(), {50, 0}, {20, 20});
    EXPECT_FLOAT_EQ(marker.GetComponent<engine::Canvas>()->scaleFactor(), 1);
    // A camera that looks down -z: ten pixels per metre around (500, 500), depth ignored.
    engine::Canvas::SetWorldToScreen(
        [](const engine::Vector3& w) { return Vector2(500 + 10 * w.x, 500 + 10 * w.y); });
    const engine::Rect box = icon.ScreenRect();
    EXPECT_NEAR(box.x, 500 + 10 * (2 + 0.4f), 1e-3f);
    EXPECT_NEAR(box.y, 500 + 10 * (3 - 0.1f), 1e-3f);
    EXPECT_NEAR(box.width, 2, 1e-3f);
    EXPECT_TRUE(icon.ContainsScreenPoint({525, 530}));
    EXPECT_FALSE(icon.ContainsScreenPoint({520, 530}));
    EXPECT_EQ(engine::Canvas::ProjectToScreen({1, 1, 9}), Vector2(510, 510));
}

}  // namespace
}  // namespace widgettest
