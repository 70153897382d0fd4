// The state behind the audio layer's handles: buses, voices, the listener and the decoded clips,
// and the mixing logic that runs with or without a device. AudioSystem owns it; Bus,
// EventInstance and AudioEmitter reach it through weak pointers, so a handle that outlives the
// system turns inert instead of dangling. Game code uses AudioSystem and the handles, not this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/VoiceInfo.h"

namespace engine {

class AudioMixer {
public:
    AudioMixer(SoundBank bank, std::unique_ptr<AudioOutput> output);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    [[nodiscard]] const SoundBank& Bank() const { return bank_; }
    [[nodiscard]] bool HasOutput() const { return output_ != nullptr; }
    // Plays through `output` from now on; voices already playing start on it (from their
    // beginning: the device was not there when they began).
    void AttachOutput(std::unique_ptr<AudioOutput> output);
    // The bank's sounds of at least `seconds`, each at the rate its event starts it with.
    [[nodiscard]] std::vector<DeviceClip> LongSounds(double seconds);
    [[nodiscard]] int ChannelCount() const { return output_ ? output_->ChannelCount() : 0; }

    // Buses, by index into the bank's bus list (master = 0).
    [[nodiscard]] int BusIndex(std::string_view path) const;  // throws AudioError when unknown
    [[nodiscard]] const std::string& BusPath(int bus) const { return buses_[bus].path; }
    void SetBusVolume(int bus, float volume) { buses_[bus].volume = volume; }
    [[nodiscard]] float BusVolume(int bus) const { return buses_[bus].volume; }
    [[nodiscard]] float BusChainVolume(int bus) const;  // product up to the master bus

    // The description of a bank event; throws AudioError naming the path when unknown.
    [[nodiscard]] const EventDescription& Event(std::string_view path) const;

    // Voices. Ids of freed voices are ignored by every call (they read as not playing).
    uint64_t CreateVoice(const EventDescription& event);
    void Play(uint64_t id);  // starts, or restarts from the beginning
    void Stop(uint64_t id);
    void Release(uint64_t id);  // no handle holds it any more: loops stop, one-shots play out
    [[nodiscard]] bool IsPlaying(uint64_t id) const;
    void SetPosition(uint64_t id, const Vector3& position);
    void SetVolume(uint64_t id, float volume);
    void SetPitch(uint64_t id, float pitch);
    [[nodiscard]] std::optional<VoiceInfo> Info(uint64_t id) const;
    [[nodiscard]] std::vector<VoiceInfo> Voices() const;  // in creation order

    void SetListener(const AudioListener& listener) { listener_ = listener; }
    [[nodiscard]] const AudioListener& Listener() const { return listener_; }

    // Pausing holds every voice playing now where it is (on the device too) until the pause
    // ends; voices started during the pause play (the pause menu's own clicks).
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return paused_; }

    // Advances every playing voice by `seconds` of real time, ends finished one-shots, frees
    // released voices that stopped and hands the new gains to the output.
    void Update(double seconds);

private:
    struct BusState {
        std::string path;
        int parent = -1;
        float volume = 1.0f;
    };
    struct Voice {
        EventDescription event;
        std::shared_ptr<const SoundClip> clip;
        int bus = 0;
        float volume = 1.0f;  // instance factor
        float pitch = 1.0f;   // instance factor, as set
        float rate = 1.0f;    // event pitch x instance pitch, fixed when the voice starts
        Vector3 position{0.0f};
        double time = 0.0;
        bool playing = false;
        bool released = false;
        bool held = false;  // playing, but held by the pause
        int channel = -1;
    };

    std::shared_ptr<const SoundClip> ClipFor(const EventDescription& event);
    [[nodiscard]] VoiceInfo Describe(uint64_t id, const Voice& v) const;
    Voice* Find(uint64_t id);
    [[nodiscard]] const Voice* Find(uint64_t id) const;
    void StopOutput(uint64_t id, Voice& v);

    SoundBank bank_;
    std::vector<BusState> buses_;
    std::map<std::filesystem::path, std::shared_ptr<const SoundClip>> clips_;
    std::map<uint64_t, Voice> voices_;
    uint64_t nextId_ = 1;
    bool paused_ = false;
    AudioListener listener_;
    std::unique_ptr<AudioOutput> output_;  // declared last: released first, before the clips
};

}  // namespace engine
