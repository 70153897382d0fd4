// An authored curve: keys of (time, value, in and out tangents), evaluated with cubic Hermite
// segments between keys and held flat before the first key and after the last. The toolkit's
// curve tools take it; the time control's shift shapes and the enemies' timer densities are
// authored as these in their assets:
//   "curve": { "keys": [ { "time": 0, "value": 0, "inTangent": 1, "outTangent": 1 }, ... ] }
#pragma once

#include <vector>

#include "engine/content/FieldVisitor.h"

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    void Fields(engine::FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
};

class KeyframeCurve {
public:
    std::vector<CurveKey> keys;  // ascending time

    KeyframeCurve() = default;
    explicit KeyframeCurve(std::vector<CurveKey> k) : keys(std::move(k)) {}

    // The straight line from (t0, v0) to (t1, v1).
    static KeyframeCurve Linear(float t0, float v0, float t1, float v1);
    // The flat line at `value` from t0 to t1.
    static KeyframeCurve Constant(float t0, float t1, float value);

    // 0 without keys; the first or last value outside the keys' times.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] float FirstTime() const { return keys.empty() ? 0 : keys.front().time; }
    [[nodiscard]] float LastTime() const { return keys.empty() ? 0 : keys.back().time; }

    void Fields(engine::FieldVisitor& v) { v.Field("keys", keys); }
};
