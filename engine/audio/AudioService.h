// The run's one audio system, reachable from the game. It is one of the engine's services
// (Engine::services()), made with the engine (SetUpAudio, without a device; the window run opens
// the default device once its first frame is on screen), and it is advanced once a frame with
// real time, so sound goes on while the game is paused. It goes away with the engine, so each
// test and each game of a soak starts without one.
#pragma once

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class Engine;

class AudioService {
public:
    // Makes `bank` the running engine's audio system, replacing an earlier one (whose handles
    // then read as invalid). Sound files played without a bank event are resolved against
    // `soundFolder`.
    static AudioSystem& Create(SoundBank bank, const AudioSettings& settings,
                               std::filesystem::path soundFolder);
    // The run's audio system. When none was set up it is created here, without a device, from
    // the content root's sound bank (SetUpAudio(current engine, false)); an error when there is
    // no running engine or no content root.
    [[nodiscard]] static AudioSystem& Get();
    // The run's audio system, or null when none was made or no engine runs (never creates one).
    [[nodiscard]] static AudioSystem* Find();
    // The folder of the bank's sound files: a clip name "coin.wav" means SoundFolder()/"coin.wav".
    [[nodiscard]] static const std::filesystem::path& SoundFolder();
    // Advances the audio system (if any) by the current frame's real time.
    static void Tick();
};

// Creates the run's audio system from content/audio/soundbank.json under
// the content root (with the default device when `withDevice`; one log line and no device if it
// cannot open) and advances it after every frame. Call before Engine::Boot: the settings assets
// look up their buses at start-up.
void SetUpAudio(Engine& engine, bool withDevice);
// Opens the default device for the run's audio system set up without one (the window run calls
// it once its first frame is on screen), in the background: a later frame's audio update moves
// the voices onto it. No effect when there is no system or it has a device.
void OpenAudioDevice();

}  // namespace engine
