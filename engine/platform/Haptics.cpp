#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The first haptic device, opened on the first pattern of a window run. Headless runs never
// initialise SDL's video, and the haptic subsystem is not touched there.
struct Device {
    SDL_Haptic* haptic = nullptr;
    bool probed = false;
};

Device& TheDevice() {
    static Device device;
    return device;
}

SDL_Haptic* OpenDevice() {
    Device& device = TheDevice();
    if (device.probed) return device.haptic;
    device.probed = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
        Log::Info("Haptics: no haptic device; patterns are only logged");
        return nullptr;
    }
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (haptic != nullptr && SDL_HapticRumbleInit(haptic) != 0) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
    if (haptic == nullptr) {
        Log::Info(std::string("Haptics: the haptic device has no rumble: ") + SDL_GetError());
        return nullptr;
    }
    device.haptic = haptic;
    return haptic;
}

}  // namespace

const char* Haptics::Name(HapticPattern pattern) {
    return pattern == HapticPattern::Success ? "success" : "warning";
}

void Haptics::Play(HapticPattern pattern) {
    if (!IsEnabled()) return;
    // A short light pulse for success, a longer strong one for a warning.
    const bool success = pattern == HapticPattern::Success;
    if (SDL_Haptic* haptic = OpenDevice()) {
        SDL_HapticRumblePlay(haptic, success ? 0.4f : 0.9f, success ? 40u : 180u);
    }
    Log::Info(std::string("Haptics: ") + Name(pattern));
    played_->Invoke(pattern);
}

void Haptics::Shutdown() {
    Device& device = TheDevice();
    if (device.haptic != nullptr) SDL_HapticClose(device.haptic);
    device = Device{};
}

}  // namespace engine
