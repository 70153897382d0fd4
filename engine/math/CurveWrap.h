// How a curve continues past its last key (and before its first): held at the end key (Clamp),
// repeated (Loop) or played back and forth (PingPong). Components that run a curve for ever
// (scaling, shaking, colour cycles) read their curve through EvaluateWrapped.
#pragma once

#include <cmath>

#include "engine/math/AnimationCurve.h"

namespace engine {

enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

// `t` mapped into [start, end] of a span as `mode` says. An empty span maps to its start.
inline float WrapTime(float t, float start, float end, WrapMode mode) {
    const float length = end - start;
    if (!(length > 0) || !std::isfinite(t)) return start;
    switch (mode) {
        case WrapMode::Clamp:
            return t < start ? start : (t > end ? end : t);
        case WrapMode::Loop: {
            float r = std::fmod(t - start, length);
            if (r < 0) r += length;
            return start + r;
        }
        case WrapMode::PingPong: {
            float r = std::fmod(t - start, 2 * length);
            if (r < 0) r += 2 * length;
            return start + (r <= length ? r : 2 * length - r);
        }
    }
    return start;
}

// The curve read at `t` wrapped into its key range; a curve of fewer than two keys reads as
// AnimationCurve::Evaluate does.
inline float EvaluateWrapped(const AnimationCurve& curve, float t, WrapMode mode) {
    if (curve.keys.size() < 2) return curve.Evaluate(t);
    return curve.Evaluate(WrapTime(t, curve.keys.front().time, curve.keys.back().time, mode));
}

}  // namespace engine
