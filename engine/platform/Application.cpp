/*
 * Stores the frame rate the game asks for and reads display and processor figures from SDL and the
 * Linux sys and proc files, with a fallback when a source gives nothing usable.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace engine {

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Negative requests become 0, which means no pacing.
    targetFrameRate_ = std::clamp(framesPerSecond, 0, 1000);
}

int Application::DisplayRefreshRate() {
    constexpr int kFallback = 60;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kFallback;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return kFallback;
    return mode.refresh_rate;
}

std::optional<int> Application::ProcessorFrequencyMHz() {
    {
        std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        long kiloHertz = 0;
        // The kernel reports kHz here, so 3600000 becomes 3600.
        if (maxFreq >> kiloHertz && kiloHertz > 0) return static_cast<int>(kiloHertz / 1000);
    }
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) break;
        try {
            const double mhz = std::stod(line.substr(colon + 1));
            if (std::isfinite(mhz) && mhz > 0 && mhz < 1e6) return static_cast<int>(mhz);
        } catch (const std::exception&) {
        }
        // Only the first "cpu MHz" line counts; if it does not parse, the result is nullopt.
        break;
    }
    return std::nullopt;
}

}  // namespace engine
