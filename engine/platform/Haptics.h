// Haptic feedback for the game: a success and a warning pattern, switched on and off by the
// player's vibration preference. In a window run with a haptic device (a phone's vibrator, a
// game controller) the patterns play as SDL rumble; without one (a desktop, headless runs) each
// pattern is logged and nothing else happens, so the game code never needs to ask.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"

namespace engine {

enum class HapticPattern { Success, Warning };

class Haptics {
public:
    static void Enable() { *enabled_ = true; }
    static void Disable() { *enabled_ = false; }
    [[nodiscard]] static bool IsEnabled() { return *enabled_; }

    // Plays the pattern when haptics are enabled; does nothing otherwise.
    static void Play(HapticPattern pattern);

    // Raised with every pattern that was played (device or not): the log and tests follow it.
    static Event<HapticPattern>& OnPlayed() { return *played_; }

    // Closes the device, if one was opened (the window run calls it before SDL shuts down).
    static void Shutdown();

    [[nodiscard]] static const char* Name(HapticPattern pattern);

private:
    static inline Static<bool> enabled_{true};
    static inline Static<Event<HapticPattern>> played_{};
};

}  // namespace engine
