/*
 * Builds simple two-key curves and evaluates a curve by finding the segment that holds the time
 * and blending its end values and slopes with cubic Hermite weights. The search relies on the keys
 * being in ascending time.
 */
#include "game/toolkit/KeyframeCurve.h"

KeyframeCurve KeyframeCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both ends reduce the cubic to a straight line. Keys at the same time get
    // slope 0 rather than a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return KeyframeCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

KeyframeCurve KeyframeCurve::Constant(float t0, float t1, float value) {
    return KeyframeCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    // Past this point the time lies strictly between the first and last keys, so the search below
    // ends on a key that has one before it.
    if (time >= keys.back().time) return keys.back().value;
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor span. From
    // (0, 0) to (2, 4) with slope 2, time 1 gives 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
