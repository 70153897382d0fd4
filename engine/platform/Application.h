// What the game may ask of the device it runs on: the frame rate it wants to render at, the
// display's refresh rate and the processor's speed.
#pragma once

#include <optional>

#include "engine/core/Statics.h"

namespace engine {

class Application {
public:
    // Frames per second the window run paces itself to; 0: as fast as the display presents
    // (headless runs always step at their fixed frame time).
    [[nodiscard]] static int TargetFrameRate() { return *targetFrameRate_; }
    static void SetTargetFrameRate(int framesPerSecond);

    // Refresh rate of the display the window is on; 60 when it cannot be read (no window, or a
    // driver that reports 0, such as the offscreen one).
    [[nodiscard]] static int DisplayRefreshRate();

    // The processor's nominal speed in MHz: the kernel's maximum frequency of the first core, or
    // the speed /proc/cpuinfo reports; nothing when neither can be read (some virtual machines).
    [[nodiscard]] static std::optional<int> ProcessorFrequencyMHz();

private:
    static inline Static<int> targetFrameRate_{0};
};

}  // namespace engine
