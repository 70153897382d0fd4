// The audio layer's entry point: loads a sound bank, owns the mixer and, in window mode, the
// device output. Everything the game plays goes through it: buses by path, event instances,
// one-shots at a position, the listener, and Update once a frame.
//
// Without a device (headless, or when the device fails to open) the same mixing logic runs:
// voices start and end, gains and pans follow buses and the listener, playback time advances by
// Update(seconds). Voices() shows what would be heard.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/Bus.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/VoiceInfo.h"
#include "engine/math/Math.h"

namespace engine {

class AudioMixer;
class SdlMixerOpening;

enum class AudioOutputMode {
    None,    // no device: headless runs and tests
    Device,  // the default device; falls back to None (one log line) if it cannot open
};

struct AudioSettings {
    AudioOutputMode output = AudioOutputMode::None;
    int initialChannels = 16;  // device channels to start with; doubled when all are busy, to 256
    // Receives the audio layer's one-line notices (the device fallback); stderr when empty.
    std::function<void(const std::string&)> log;
};

class AudioSystem {
public:
    // Decodes every sound of the bank; throws AudioError naming the bank, the event and the
    // file when one is missing or does not decode.
    explicit AudioSystem(SoundBank bank, const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] bool HasDevice() const;
    // Opens the default device for a system made without one (the window run opens it after
    // its first frame, so start-up does not wait for it); voices already playing move onto it.
    // Falls back to no device with one log line, as at construction. No effect with a device.
    void OpenDevice(const AudioSettings& settings);
    // The same on another thread, with the long sounds converted for the device there too:
    // Update moves the playing voices onto the device once it is open, so no frame waits for
    // the device or the theme's conversion. No effect with a device or one being opened.
    void OpenDeviceInBackground(const AudioSettings& settings);
    [[nodiscard]] bool OpeningDevice() const { return opening_ != nullptr; }
    [[nodiscard]] int ChannelCount() const;  // device channels (0 without a device)
    [[nodiscard]] const SoundBank& Bank() const;

    // Throws AudioError for a path that is not a bus of the bank.
    [[nodiscard]] Bus GetBus(std::string_view path) const;

    // A new, stopped instance of a bank event; throws AudioError for an unknown path.
    [[nodiscard]] EventInstance CreateInstance(std::string_view eventPath);
    // An instance of a sound described in code rather than in the bank (a clip on a bus).
    [[nodiscard]] EventInstance CreateInstance(const EventDescription& event);
    // Plays an event once at a world position and forgets it; throws for an unknown path.
    void PlayOneShot(std::string_view eventPath, const Vector3& position = Vector3(0.0f));

    void SetListener(const Vector3& position, const Quaternion& rotation = IdentityRotation());
    [[nodiscard]] const AudioListener& Listener() const;

    // Advances playback by `seconds` of real (unscaled) time: sounds keep playing while the
    // game's time scale is 0.
    void Update(double seconds);

    // Holds every voice playing now where it is until the pause ends (the game's pause on focus
    // loss); sounds started during the pause play.
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const;

    // Every live voice (playing, or held stopped by an instance), in creation order.
    [[nodiscard]] std::vector<VoiceInfo> Voices() const;

private:
    friend class AudioEmitter;
    void FinishOpening();

    std::shared_ptr<AudioMixer> mixer_;
    // A device being opened in the background, and where its failure is told; ends before the
    // mixer whose clips it converts.
    std::unique_ptr<SdlMixerOpening> opening_;
    std::function<void(const std::string&)> openingLog_;
};

}  // namespace engine
