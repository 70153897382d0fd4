// A table of the running integral of a function over [from, to] (cumulative trapezoid rule),
// read back with Evaluate. AnimationCurveSampler inverts it to draw values along a density.
#pragma once

#include <functional>
#include <vector>

class IntegrateFunc {
public:
    // `steps` table steps (steps + 1 entries); at least 1.
    IntegrateFunc(std::function<float(float)> func, float from, float to, int steps);

    // Entry 0 = 0; entry k = entry k-1 + h * (f(from + h(k-1)) + f(from + hk)) / 2.
    void ComputeValues();
    // The table at x (clamped to the interval): within each step the value holds at the step's
    // entry for the first half, then moves linearly from halfway towards the next entry.
    [[nodiscard]] float Evaluate(float x) const;
    // The integral over the whole interval (the last entry).
    [[nodiscard]] float Total() const { return values_.back(); }
    [[nodiscard]] const std::vector<float>& Values() const { return values_; }

private:
    std::function<float(float)> func_;
    std::vector<float> values_;
    float from_;
    float to_;
};
