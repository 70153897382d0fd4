// A boolean that only a setter of equal or higher priority than the last one may change.
// Reset() forgets the priority. Negative priorities are refused.
#pragma once

#include "engine/core/GameError.h"

class PriorityBool {
public:
    explicit PriorityBool(bool value = false) : _value(value) {}

    // True when the value was taken. Fails with "Priority is below 0" for a negative priority.
    bool Set(bool value, int priority) {
        if (priority < 0) throw engine::GameError("Priority is below 0");
        if (priority < _priority) return false;
        _value = value;
        _priority = priority;
        return true;
    }
    void Reset(bool value = false) {
        _value = value;
        _priority = 0;
    }
    [[nodiscard]] bool Value() const { return _value; }
    [[nodiscard]] int Priority() const { return _priority; }
    explicit operator bool() const { return _value; }

private:
    bool _value;
    int _priority = 0;
};
