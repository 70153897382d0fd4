// One playable instance of an event: play, stop, ask whether it plays, place it in the world.
// Move-only: the instance belongs to whoever created it. Destroying (or Release()) lets it go:
// a one-shot sound plays to its end, a looping one stops. Calls on an empty instance, or after
// the audio system is gone, do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/VoiceInfo.h"
#include "engine/math/Math.h"

namespace engine {

class AudioMixer;

class EventInstance {
public:
    EventInstance() = default;
    ~EventInstance();
    EventInstance(EventInstance&& other) noexcept;
    EventInstance& operator=(EventInstance&& other) noexcept;
    EventInstance(const EventInstance&) = delete;
    EventInstance& operator=(const EventInstance&) = delete;

    [[nodiscard]] bool IsValid() const;

    void Play();  // starts, or restarts from the beginning when already playing
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    void SetPosition(const Vector3& position);  // world units; only spatial events use it
    void SetVolume(float volume);               // instance factor, 1 by default
    // Instance factor, applies from the next Play; the playback rate (event pitch x this) is
    // kept within 0.25..4.
    void SetPitch(float pitch);
    void Release();

    // What the instance would sound like now (nothing once released or the system is gone).
    [[nodiscard]] std::optional<VoiceInfo> Info() const;

private:
    friend class AudioSystem;
    friend class AudioEmitter;
    EventInstance(std::weak_ptr<AudioMixer> mixer, uint64_t id)
        : mixer_(std::move(mixer)), id_(id) {}

    std::weak_ptr<AudioMixer> mixer_;
    uint64_t id_ = 0;
};

}  // namespace engine
