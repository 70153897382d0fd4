// A countdown with no clock of its own: it advances only when its owner calls Tick with a time
// step (per frame or per physics step, game or real time, as the owner chooses). Used for
// power-up durations, the bonus-level timer, cooldown widgets and the enemies' timers.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

class AutoCountdown {
public:
    engine::Event<> OnCompleted;  // the count reached Duration
    engine::Event<> OnRestart;    // Restart() ran
    engine::Event<float> OnTick;  // progress in (0, 1) after a step that does not complete

    // A countdown of duration 0 is completed from the start and never raises OnCompleted.
    AutoCountdown(float duration, bool loop);
    AutoCountdown(float duration, bool loop, std::function<void()> callback);
    AutoCountdown(float duration, bool loop, std::function<void(float)> onTickProgressCallback,
                  std::function<void()> callback);

    // Adds `delta` unless completed. Reaching Duration starts over from 0 (looping; the overshoot
    // is dropped) or completes, then raises OnCompleted; a handler may destroy the countdown.
    void Tick(float delta);
    void Restart();

    [[nodiscard]] bool Completed() const { return completed_; }
    [[nodiscard]] bool Loop() const { return loop_; }
    [[nodiscard]] float Duration() const { return duration_; }
    [[nodiscard]] float CurrentValue() const { return currentValue_; }
    [[nodiscard]] float Progress() const { return currentValue_ / duration_; }
    [[nodiscard]] float CountdownValue() const { return duration_ - currentValue_; }

    // "Timer:0.40/1.00. Progress:0.40"
    [[nodiscard]] std::string ToString() const;

private:
    bool completed_;
    bool loop_;
    float duration_;  // seconds, in the owner's time unit
    float currentValue_ = 0;
};
