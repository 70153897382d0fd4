// Colour gradients: colour keys and alpha keys over 0..1, read by time. Materials that pulse
// (the pickups' alpha, the portal's glow) and effects that fade over their life evaluate these.
// Outside the keys the nearest key holds; a gradient without keys reads white.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct GradientColorKey {
    float time = 0;  // 0..1
    Color color = Color::White();

    template <class V>
    void Fields(V& v) {
        v.Field("time", time);
        v.Field("color", color);
    }
};

struct GradientAlphaKey {
    float time = 0;  // 0..1
    float alpha = 1;

    template <class V>
    void Fields(V& v) {
        v.Field("time", time);
        v.Field("alpha", alpha);
    }
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// Colour and alpha have separate key lists that need not share times or length; both are read
// through Sample under the same mode.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {
        Sort();
    }
    // From `a` to `b`, alpha included.
    static Gradient Between(const Color& a, const Color& b) {
        return Gradient({{0, a}, {1, b}}, {{0, a.a}, {1, b.a}});
    }

    [[nodiscard]] Color Evaluate(float t) const {
        Color c = EvaluateColor(t);
        // Replaces the alpha that the colour keys carry, so only the alpha keys decide it.
        c.a = EvaluateAlpha(t);
        return c;
    }

    template <class V>
    void Fields(V& v) {
        v.Field("colorKeys", colorKeys);
        v.Field("alphaKeys", alphaKeys);
        v.Field("mode", mode);
        // Loaded keys may come in any order, and Sample's search needs them sorted by time.
        Sort();
    }

    // Both lists are public, so code that changes them directly has to keep the order itself.
    std::vector<GradientColorKey> colorKeys;  // in time order
    std::vector<GradientAlphaKey> alphaKeys;  // in time order
    GradientMode mode = GradientMode::Blend;

private:
    // `get` takes the value out of a key, `mix` blends two values, and `fallback` stands in for an
    // empty list.
    template <class K, class Get, class Mix, class T>
    T Sample(const std::vector<K>& keys, float t, Get get, Mix mix, T fallback) const {
        if (keys.empty()) return fallback;
        if (t <= keys.front().time) return get(keys.front());
        if (t >= keys.back().time) return get(keys.back());
        // The returns above leave t between the first and last key, so the first key later than t
        // exists and has a predecessor.
        const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                           [](float x, const K& k) { return x < k.time; });
        const K& a = *(next - 1);
        const K& b = *next;
        // Fixed mode does not blend: between keys at 0.3 and 0.7, a t of 0.5 reads the key at 0.7.
        if (mode == GradientMode::Fixed) return get(b);
        const float span = b.time - a.time;
        // Between keys at 0.2 and 0.6, a t of 0.3 gives a blend factor of 0.25.
        return mix(get(a), get(b), span <= 0 ? 1.0f : (t - a.time) / span);
    }
    [[nodiscard]] Color EvaluateColor(float t) const {
        return Sample(
            colorKeys, t, [](const GradientColorKey& k) { return k.color; },
            [](const Color& a, const Color& b, float s) { return Lerp(a, b, s); }, Color::White());
    }
    [[nodiscard]] float EvaluateAlpha(float t) const {
        return Sample(
            alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float s) { return Lerp(a, b, s); }, 1.0f);
    }
    void Sort() {
        // Stable, so keys with equal times keep their given order. Two keys at 0.5 make a hard
        // jump in Blend mode: values before 0.5 run toward the first, values from 0.5 on start at
        // the second.
        std::stable_sort(colorKeys.begin(), colorKeys.end(),
                         [](const auto& x, const auto& y) { return x.time < y.time; });
        std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                         [](const auto& x, const auto& y) { return x.time < y.time; });
    }
};

}  // namespace engine
