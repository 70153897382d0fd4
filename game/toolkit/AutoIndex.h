// An index that wraps around a maximum: Next() after max - 1 gives 0, Previous() before 0 gives
// max - 1. Negative values are refused.
#pragma once

#include "engine/core/GameError.h"

class AutoIndex {
public:
    explicit AutoIndex(int max, int start = 0) : max_(max) { Set(start); }

    [[nodiscard]] int Value() const { return value_; }
    [[nodiscard]] int Max() const { return max_; }
    // Fails with "No negative numbers" for a negative value; wraps values past the maximum.
    void Set(int value) {
        if (value < 0) throw engine::GameError("No negative numbers");
        value_ = max_ > 0 ? value % max_ : 0;
    }
    int Next() {
        value_ = max_ > 0 ? (value_ + 1) % max_ : 0;
        return value_;
    }
    int Previous() {
        value_ = max_ > 0 ? (value_ + max_ - 1) % max_ : 0;
        return value_;
    }

private:
    int max_;
    int value_ = 0;
};
