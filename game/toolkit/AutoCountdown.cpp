/*
 * Accumulates the time steps it is given and reports each through one event: OnTick while running,
 * OnCompleted on reaching the duration. A finished countdown ignores Tick until Restart.
 */
#include "game/toolkit/AutoCountdown.h"

#include <cstdio>

AutoCountdown::AutoCountdown(float duration, bool loop)
    : _completed(duration == 0), _loop(loop), _duration(duration) {}

AutoCountdown::AutoCountdown(float duration, bool loop, std::function<void()> callback)
    : AutoCountdown(duration, loop) {
    OnCompleted.Subscribe(std::move(callback));
}

AutoCountdown::AutoCountdown(float duration, bool loop,
                             std::function<void(float)> onTickProgressCallback,
                             std::function<void()> callback)
    : AutoCountdown(duration, loop, std::move(callback)) {
    OnTick.Subscribe(std::move(onTickProgressCallback));
}

void AutoCountdown::Tick(float delta) {
    if (_completed) return;
    // With duration 1 and steps of 0.4, OnTick gets 0.4 and 0.8, and the third step raises only
    // OnCompleted, so OnTick never delivers 1.
    _currentValue += delta;
    // Each raise is the last touch of this countdown: its owner may drop or replace it from
    // inside the handler (a power-up ending, an enemy's timer starting over).
    if (_currentValue >= _duration) {
        if (_loop) {
            _currentValue = 0;
        } else {
            _completed = true;
        }
        OnCompleted.Invoke();
    } else {
        OnTick.Invoke(_currentValue / _duration);
    }
}

// Subscribers are kept, and a zero duration stays completed.
void AutoCountdown::Restart() {
    _currentValue = 0;
    _completed = _duration == 0;
    OnRestart.Invoke();
}

std::string AutoCountdown::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "Timer:%.2f/%.2f. Progress:%.2f",
                  static_cast<double>(_currentValue), static_cast<double>(_duration),
                  static_cast<double>(Progress()));
    return text;
}
