// A sound emitter for a scene object: an event path, a position, Play and Stop. Play of a
// one-shot event starts a new instance each time and lets earlier ones finish (rapid passes
// overlap instead of cutting each other off); Play of a looping event restarts its one
// instance. Stop stops every instance it started. Destroying the emitter releases them:
// one-shots play out, loops stop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/math/Math.h"

namespace engine {

class AudioMixer;
class AudioSystem;

class AudioEmitter {
public:
    AudioEmitter() = default;
    // Throws AudioError for a path that is not an event of the system's bank.
    AudioEmitter(AudioSystem& system, std::string eventPath);

    [[nodiscard]] const std::string& EventPath() const { return path_; }
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    // Moves the emitter and every sound it is still playing.
    void SetPosition(const Vector3& position);

private:
    void Prune();

    std::weak_ptr<AudioMixer> mixer_;
    std::string path_;
    Vector3 position_{0.0f};
    std::vector<EventInstance> instances_;
};

}  // namespace engine
