#include "engine/audio/AudioService.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

Static<std::filesystem::path> g_soundFolder{};
// Whether the per-frame tick is hooked onto the running engine (once per engine).
Static<bool> g_ticking{false};

}  // namespace

AudioSystem& AudioService::Create(SoundBank bank, const AudioSettings& settings,
                                  std::filesystem::path soundFolder) {
    ServiceSlots& services = Engine::Current().services();
    // Release the old system first: SDL_mixer drives one device per process.
    services.Remove<AudioSystem>();
    AudioSystem& system = services.Put(std::make_unique<AudioSystem>(std::move(bank), settings));
    g_soundFolder = std::move(soundFolder);
    return system;
}

AudioSystem& AudioService::Get() {
    if (!Find()) {
        // Like a middleware runtime that starts on first use: tests and tools that play sounds
        // need no set-up of their own. The app sets up the device explicitly.
        if (!Engine::HasCurrent() || !ContentPaths::HasContentRoot()) {
            throw GameError("Audio service not set up: call engine::SetUpAudio first");
        }
        SetUpAudio(Engine::Current(), false);
    }
    return *Find();
}

AudioSystem* AudioService::Find() {
    return Engine::HasCurrent() ? Engine::Current().services().Find<AudioSystem>() : nullptr;
}

const std::filesystem::path& AudioService::SoundFolder() {
    return *g_soundFolder;
}

void AudioService::Tick() {
    if (AudioSystem* system = Find()) {
        system->Update(Engine::Current().time().unscaledDeltaTime);
    }
}

namespace {
AudioSettings DeviceSettings(bool withDevice) {
    AudioSettings settings;
    settings.output = withDevice ? AudioOutputMode::Device : AudioOutputMode::None;
    settings.log = [](const std::string& line) { Log::Warning(line); };
    return settings;
}
}  // namespace

void OpenAudioDevice() {
    if (AudioSystem* system = AudioService::Find()) {
        system->OpenDeviceInBackground(DeviceSettings(true));
    }
}

void SetUpAudio(Engine& engine, bool withDevice) {
    const std::filesystem::path bankFile = ContentPaths::ContentRoot() / "audio" / "soundbank.json";
    const AudioSettings settings = DeviceSettings(withDevice);
    AudioService::Create(SoundBank::Load(bankFile), settings, bankFile.parent_path());
    if (!*g_ticking) {
        // After the frame's updates and routines, so what they started plays from this frame.
        engine.render.Subscribe([] { AudioService::Tick(); });
        g_ticking = true;
    }
}

}  // namespace engine
