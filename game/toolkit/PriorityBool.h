// A boolean that only a setter of equal or higher priority than the last one may change.
// Reset() forgets the priority. Negative priorities are refused.
#pragma once

#include "engine/core/GameError.h"

class PriorityBool {
public:
    explicit PriorityBool(bool value = false) : value_(value) {}

    // True when the value was taken. Fails with "Priority is below 0" for a negative priority.
    bool Set(bool value, int priority) {
        if (priority < 0) throw engine::GameError("Priority is below 0");
        if (priority < priority_) return false;
        value_ = value;
        priority_ = priority;
        return true;
    }
    void Reset(bool value = false) {
        value_ = value;
        priority_ = 0;
    }
    [[nodiscard]] bool Value() const { return value_; }
    [[nodiscard]] int Priority() const { return priority_; }
    explicit operator bool() const { return value_; }

private:
    bool value_;
    int priority_ = 0;
};
