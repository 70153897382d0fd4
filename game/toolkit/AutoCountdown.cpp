/*
 * Adds up the time steps passed to Tick and reports through events: progress while the count runs,
 * completion once it reaches the duration. The longer constructors delegate to the shorter ones
 * and subscribe their callbacks to the same public events that others can join.
 */
#include "game/toolkit/AutoCountdown.h"

#include <cstdio>

AutoCountdown::AutoCountdown(float duration, bool loop)
    : completed_(duration == 0), loop_(loop), duration_(duration) {}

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
    if (completed_) return;
    currentValue_ += delta;
    // Each raise is the last touch of this countdown: its owner may drop or replace it from
    // inside the handler (a power-up ending, an enemy's timer starting over).
    if (currentValue_ >= duration_) {
        // One Tick completes at most once: with a duration of 1, a looping step of 2.5 raises
        // OnCompleted a single time and counts on from 0.
        if (loop_) {
            currentValue_ = 0;
        } else {
            completed_ = true;
        }
        OnCompleted.Invoke();
    } else {
        // A zero duration does not get this far, because it is always marked completed, so the
        // division has a nonzero divisor.
        OnTick.Invoke(currentValue_ / duration_);
    }
}

void AutoCountdown::Restart() {
    currentValue_ = 0;
    // A finished countdown runs again after this, except one of duration 0, which stays completed.
    completed_ = duration_ == 0;
    OnRestart.Invoke();
}

std::string AutoCountdown::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "Timer:%.2f/%.2f. Progress:%.2f",
                  static_cast<double>(currentValue_), static_cast<double>(duration_),
                  static_cast<double>(Progress()));
    return text;
}
