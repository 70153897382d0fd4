/*
 * Samples a function once at construction into a table of running trapezoid sums, then answers
 * every later query from that table without calling the function again. The interval is fixed when
 * the object is built, and queries outside it give the first or last entry.
 */
#include "game/toolkit/IntegrateFunc.h"

#include <algorithm>

// At least one step is forced here, so the table has two entries or more and the step width never
// divides by zero.
IntegrateFunc::IntegrateFunc(std::function<float(float)> func, float from, float to, int steps)
    : _func(std::move(func)),
      _values(static_cast<std::size_t>(std::max(steps, 1)) + 1, 0.0f),
      _from(from),
      _to(to) {
    ComputeValues();
}

void IntegrateFunc::ComputeValues() {
    const std::size_t n = _values.size() - 1;
    const float h = (_to - _from) / static_cast<float>(n);
    // For f(x) = 2x over [0, 2] in two steps, h is 1 and the entries become 0, 1 and 4.
    _values[0] = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const float a = _func(_from + h * static_cast<float>(k - 1));
        const float b = _func(_from + h * static_cast<float>(k));
        _values[k] = _values[k - 1] + h * (a + b) / 2;
    }
}

float IntegrateFunc::Evaluate(float x) const {
    const float span = _to - _from;
    // An interval of zero width maps every x to the first entry instead of dividing by zero.
    const float position = span != 0 ? std::clamp((x - _from) / span, 0.0f, 1.0f) : 0.0f;
    const float u = position * static_cast<float>(_values.size());
    const std::size_t last = _values.size() - 1;
    const auto i = static_cast<std::size_t>(u);
    const auto j = static_cast<std::size_t>(u + 0.5f);
    // At x = to, i is one past the last index, so the min brings it back to the total.
    if (i == j || j > last) return _values[std::min(i, last)];
    const float w = (u - static_cast<float>(i)) / static_cast<float>(j - i);
    return (1 - w) * _values[i] + w * _values[j];
}
