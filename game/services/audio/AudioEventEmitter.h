// A sound emitter on a scene object: one event of the sound bank, played from where the object
// is. Repeated plays of a one-shot event overlap (rapid passes do not cut each other off); a
// looping event restarts its one instance. What it plays follows the object. Destroying the
// component stops its loops and lets its one-shots play out. The "sound emitter" fields of the
// game's components reference one of these.
#pragma once

#include <string>

#include "engine/audio/AudioEmitter.h"
#include "engine/core/Component.h"
#include "game/toolkit/IPlayableSound.h"

class AudioEventEmitter : public engine::Component, public UI::IPlayableSound {
public:
    std::string eventPath;  // "event:/SFX/Coin"

    // Plays nothing (logged once per path) when the sound bank has no such event.
    void Play() override;
    void Stop();  // every sound it started
    [[nodiscard]] bool IsPlaying() const { return emitter_.IsPlaying(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    engine::AudioEmitter emitter_;  // built on the first Play, rebuilt when eventPath changes
};
