// An engine audio source: a component that plays one sound file at a time, 2D, through a bus,
// outside the sound bank's events. The engine-audio effect player (SFXManager) pools these on
// its host object. Playing again restarts; disabling or destroying the component stops it.
#pragma once

#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/core/Component.h"

class AudioSource : public engine::Component {
public:
    std::string clip;        // sound file under the sound bank's folder ("coin.wav"); empty: none
    std::string mixerGroup;  // bus path ("bus:/SFX"); empty: the master bus
    bool loop = false;
    float volume = 1.0f;  // linear; negative plays silent
    float pitch = 1.0f;   // playback rate factor, kept within 0.25..4

    // Starts the clip from its beginning with the settings above; nothing without a clip. An
    // error (naming the file or the bus) for a file that does not decode or an unknown bus.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return instance_.IsPlaying(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override { Stop(); }

private:
    // The mixer's instance, reused while clip, bus and looping stay the same.
    engine::EventInstance instance_;
    std::string instanceClip_;
    std::string instanceBus_;
    bool instanceLoop_ = false;
};
