/*
 * Computes an edge arrow's position, scale and angle from a projected point, without touching any
 * scene object. Points behind the camera are first moved to the screen's border, then take the
 * same path as those off to the side.
 */
#include "game/ui/markers/EdgeMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/VectorMath.h"
#include "game/toolkit/CoreExtentions.h"

using engine::Vector2;

namespace {
// From the centre along `from - centre` until the screen rectangle's border.
Vector2 PushToBorder(Vector2 from, Vector2 screen) {
    const Vector2 centre = screen * 0.5f;
    Vector2 v = from - centre;
    if (!(engine::Length(v) > 1e-6f)) v = {0, -1};  // straight behind: toward the bottom
    // Each factor stretches v to one pair of borders, and the smaller one is reached first. On a
    // 1000 by 500 screen, (600, 250) gives v = (100, 0) and kx = 5, ending at (1000, 250).
    const float kx = std::fabs(v.x) > 1e-6f ? centre.x / std::fabs(v.x) : 1e30f;
    const float ky = std::fabs(v.y) > 1e-6f ? centre.y / std::fabs(v.y) : 1e30f;
    return centre + v * std::min(kx, ky);
}
}  // namespace

EdgeMarkerPlacement PlaceEdgeMarker(const engine::Vector3& screenPoint, Vector2 screen,
                                    const EdgeMarkerSettings& settings) {
    EdgeMarkerPlacement out;
    Vector2 p(screenPoint.x, screenPoint.y);
    if (screenPoint.z > 0) {
        if (p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y) {
            // The other fields keep their defaults, scale 0 included, so callers must check
            // onScreen first.
            out.onScreen = true;
            return out;
        }
    } else {
        // Behind the camera the projection is mirrored through the centre.
        p = PushToBorder(screen - p, screen);
    }
    // Distance to the screen rectangle (0 on its border).
    const float dx = std::max({0.0f, -p.x, p.x - screen.x});
    const float dy = std::max({0.0f, -p.y, p.y - screen.y});
    const float d = std::sqrt(dx * dx + dy * dy);
    // On a 1000 by 500 screen, the point (1300, 900) has d = 500, which is t = 1 at the default
    // maximum.
    const float t = settings.maxDistanceForSize > 0 ? d / settings.maxDistanceForSize : 1.0f;
    out.scale = CoreExtentions::GetLerp(settings.sizeMinMax,
                                        settings.sizeCurve.Evaluate(std::clamp(t, 0.0f, 1.0f)));

    const float border = settings.borderOffset;
    // Capping at half the screen keeps each lower limit at or below its upper one, as std::clamp
    // requires: a width of 150 with a border of 100 gives 75 for both.
    const float lowX = std::min(border, screen.x * 0.5f);
    const float lowY = std::min(border + settings.bottomExtra, screen.y * 0.5f);
    const float highY = std::max(lowY, screen.y - border);
    out.position = {std::clamp(p.x, lowX, std::max(lowX, screen.x - border)),
                    std::clamp(p.y, lowY, highY)};
    const Vector2 toPoint = p - out.position;
    out.angle = engine::Length(toPoint) > 1e-6f
                    ? CoreExtentions::AsAngle(engine::Normalize(toPoint)) - 90.0f
                    : 0.0f;
    return out;
}
