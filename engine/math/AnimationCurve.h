// Easing curves: keyframes with tangents, evaluated by cubic Hermite interpolation between keys
// and clamped to the first and last key outside their range. Interface panels, shakes and key
// pickups read their progress through these.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    template <class V>
    void Fields(V& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { Sort(); }

    // Ease in and out from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
    }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        const float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
        return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
    }
    static AnimationCurve Constant(float t0, float t1, float value) {
        return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
    }

    // An empty curve reads 0 everywhere.
    [[nodiscard]] float Evaluate(float t) const {
        if (keys.empty()) return 0;
        if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                           [](float x, const Keyframe& k) { return x < k.time; });
        const Keyframe& a = *(next - 1);
        const Keyframe& b = *next;
        const float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        const float s = (t - a.time) / dt;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1;
        const float h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2;
        const float h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }

    void AddKey(const Keyframe& key) {
        keys.push_back(key);
        Sort();
    }

    template <class V>
    void Fields(V& v) {
        v.Field("keys", keys);
        Sort();
    }

    std::vector<Keyframe> keys;  // in time order

private:
    void Sort() {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    }
};

}  // namespace engine
