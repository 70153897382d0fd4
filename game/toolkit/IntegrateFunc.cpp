/*
 * Tabulates a function's running integral once at construction, then answers lookups from the
 * table without calling the function again.
 */
#include "game/toolkit/IntegrateFunc.h"

#include <algorithm>

IntegrateFunc::IntegrateFunc(std::function<float(float)> func, float from, float to, int steps)
    : func_(std::move(func)),
      values_(static_cast<std::size_t>(std::max(steps, 1)) + 1, 0.0f),
      from_(from),
      to_(to) {
    // Needs the function, the bounds and the sized table, all set above; the minimum of one step
    // keeps its division by n valid.
    ComputeValues();
}

void IntegrateFunc::ComputeValues() {
    const std::size_t n = values_.size() - 1;
    const float h = (to_ - from_) / static_cast<float>(n);
    values_[0] = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        // For f(x) = x over [0, 1] in 2 steps, h is 0.5 and the entries become 0, 0.125 and 0.5.
        const float a = func_(from_ + h * static_cast<float>(k - 1));
        const float b = func_(from_ + h * static_cast<float>(k));
        values_[k] = values_[k - 1] + h * (a + b) / 2;
    }
}

float IntegrateFunc::Evaluate(float x) const {
    const float span = to_ - from_;
    // An interval of zero width reads entry 0.
    const float position = span != 0 ? std::clamp((x - from_) / span, 0.0f, 1.0f) : 0.0f;
    const float u = position * static_cast<float>(values_.size());
    const std::size_t last = values_.size() - 1;
    const auto i = static_cast<std::size_t>(u);
    const auto j = static_cast<std::size_t>(u + 0.5f);
    if (i == j || j > last) return values_[std::min(i, last)];
    const float w = (u - static_cast<float>(i)) / static_cast<float>(j - i);
    return (1 - w) * values_[i] + w * values_[j];
}
