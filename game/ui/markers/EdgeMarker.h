// Where an arrow at the screen edge goes for something the camera does not show: the point's
// screen position is clamped inside the screen by a border, the arrow grows with the point's
// distance from the screen rectangle, and it turns so that its up direction points toward the
// point. A point behind the camera is never on screen: its screen position is mirrored through
// the screen's centre (the direction it lies in, seen from the front) and pushed to the edge.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

struct EdgeMarkerSettings {
    engine::Vector2 sizeMinMax{20, 100};  // scale at the edge and at maxDistanceForSize
    float maxDistanceForSize = 500;       // screen pixels; 0: the maximum scale at once
    float borderOffset = 100;             // screen pixels kept free on every side
    float bottomExtra = 0;                // more pixels kept free at the bottom
    engine::AnimationCurve sizeCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
};

struct EdgeMarkerPlacement {
    bool onScreen = false;
    engine::Vector2 position{0.0f};  // screen pixels, bottom left origin
    float scale = 0;
    float angle = 0;  // degrees about the screen's depth axis; 0 points up
};

// `screenPoint`: x, y in pixels, z the depth in front of the camera (negative behind it).
// A point on the screen's border (x = 0 or x = width) counts as on screen.
EdgeMarkerPlacement PlaceEdgeMarker(const engine::Vector3& screenPoint, engine::Vector2 screen,
                                    const EdgeMarkerSettings& settings);
