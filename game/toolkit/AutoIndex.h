// An index that wraps around a maximum: Next() after max - 1 gives 0, Previous() before 0 gives
// max - 1. Negative values are refused.
#pragma once

#include "engine/core/GameError.h"

class AutoIndex {
public:
    explicit AutoIndex(int max, int start = 0) : _max(max) { Set(start); }

    [[nodiscard]] int Value() const { return _value; }
    [[nodiscard]] int Max() const { return _max; }
    // Fails with "No negative numbers" for a negative value; wraps values past the maximum.
    void Set(int value) {
        if (value < 0) throw engine::GameError("No negative numbers");
        _value = _max > 0 ? value % _max : 0;
    }
    int Next() {
        _value = _max > 0 ? (_value + 1) % _max : 0;
        return _value;
    }
    int Previous() {
        _value = _max > 0 ? (_value + _max - 1) % _max : 0;
        return _value;
    }

private:
    int _max;
    int _value = 0;
};
