// Placement of the arrows at the screen edge, on a 1000 x 2000 pixel screen with the default
// settings (scale 20 at the edge to 100 at 500 pixels, a 100 pixel border).
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/markers/EdgeMarker.h"

namespace {

using engine::Vector2;
using engine::Vector3;

const Vector2 kScreen{1000, 2000};

struct Case {
    const char* what;
    Vector3 point;  // screen x, y, depth
    bool onScreen;
    float scale;     // when off screen
    Vector2 placed;  // when off screen
};

TEST(EdgeMarker, PlacesScalesAndKnowsWhatIsOnScreen) {
    const EdgeMarkerSettings settings;
    const Case cases[] = {
        {"inside", {500, 1000, 5}, true, 0, {}},
        {"on the left border", {0, 1000, 5}, true, 0, {}},
        {"on the right border", {1000, 1000, 5}, true, 0, {}},
        {"just right of the screen", {1000.5f, 1000, 5}, false, 20, {900, 1000}},
        // The distance is to the screen rectangle: 600 to the right, however near y is to 0.
        {"far right, low", {1600, 10, 5}, false, 100, {900, 100}},
        {"below, 250 pixels", {500, -250, 5}, false, 60, {500, 100}},
        {"far above", {500, 2600, 5}, false, 100, {500, 1900}},
        {"off a corner by 300 and 400", {1300, 2400, 5}, false, 100, {900, 1900}},
    };
    for (const Case& c : cases) {
        const EdgeMarkerPlacement p = PlaceEdgeMarker(c.point, kScreen, settings);
        EXPECT_EQ(p.onScreen, c.onScreen) << c.what;
        if (c.onScreen) continue;
        EXPECT_NEAR(p.scale, c.scale, 0.01f) << c.what;
        EXPECT_NEAR(p.position.x, c.placed.x, 0.01f) << c.what;
        EXPECT_NEAR(p.position.y, c.placed.y, 0.01f) << c.what;
    }
}

TEST(EdgeMarker, ThePointsUpDirectionTurnsTowardThePoint) {
    const EdgeMarkerSettings settings;
    const struct {
        Vector3 point;
        float angle;
    } cases[] = {
        {{500, 2600, 5}, 0}, {{-300, 1000, 5}, 90}, {{500, -300, 5}, 180}, {{1500, 1000, 5}, -90}};
    for (const auto& c : cases) {
        const float a = PlaceEdgeMarker(c.point, kScreen, settings).angle;
        // 180 and -180 are the same turn.
        EXPECT_NEAR(std::remainder(a - c.angle, 360.0f), 0, 0.01f) << c.point.x << "," << c.point.y;
    }
}

TEST(EdgeMarker, APointBehindTheCameraIsNeverOnScreenAndPointsTheOtherWay) {
    const EdgeMarkerSettings settings;
    // Behind the camera and projected into the screen's upper right: it lies to the lower left.
    const EdgeMarkerPlacement p = PlaceEdgeMarker({700, 1600, -3}, kScreen, settings);
    EXPECT_FALSE(p.onScreen);
    EXPECT_LT(p.position.x, 500);
    EXPECT_LT(p.position.y, 1000);
    EXPECT_FLOAT_EQ(p.scale, 20) << "pushed to the border: distance 0";
    // Straight behind the centre still places an arrow.
    EXPECT_FALSE(PlaceEdgeMarker({500, 1000, -1}, kScreen, settings).onScreen);
}

TEST(EdgeMarker, AZeroSizeDistanceGivesTheMaximumAndTheBottomBandIsKeptFree) {
    EdgeMarkerSettings settings;
    settings.maxDistanceForSize = 0;
    settings.bottomExtra = 240;
    const EdgeMarkerPlacement p = PlaceEdgeMarker({500, -50, 5}, kScreen, settings);
    EXPECT_FLOAT_EQ(p.scale, 100);
    EXPECT_FLOAT_EQ(p.position.y, 340);
    // A screen smaller than its borders puts markers in the middle instead of inverting a clamp.
    const EdgeMarkerPlacement tiny = PlaceEdgeMarker({-50, -50, 5}, {100, 100}, settings);
    EXPECT_FLOAT_EQ(tiny.position.x, 50);
    EXPECT_FLOAT_EQ(tiny.position.y, 50);
}

}  // namespace
