// Sound emitter over event instances.
#include "engine/audio/AudioEmitter.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// The emitter holds the mixer weakly, so the calls below have to cope with it being gone. The
// lookup reads _path because eventPath has already been moved from.
AudioEmitter::AudioEmitter(AudioSystem& system, std::string eventPath)
    : _mixer(system._mixer), _path(std::move(eventPath)) {
    (void)system._mixer->Event(_path);  // fail now for an unknown path
}

void AudioEmitter::Prune() {
    std::erase_if(_instances, [](const EventInstance& i) { return !i.IsPlaying(); });
}

void AudioEmitter::Play() {
    const auto mixer = _mixer.lock();
    if (!mixer) return;
    const EventDescription& event = mixer->Event(_path);
    // A loop reuses its first instance, so repeated calls do not stack voices.
    if (event.loop && !_instances.empty()) {
        _instances.front().SetPosition(_position);
        _instances.front().Play();
        return;
    }
    // Dropping finished one-shots here keeps the list from growing with each Play.
    Prune();
    EventInstance instance(_mixer, mixer->CreateVoice(event));
    // Placed before it starts, so the sound begins at the emitter's position.
    instance.SetPosition(_position);
    instance.Play();
    _instances.push_back(std::move(instance));
}

void AudioEmitter::Stop() {
    for (EventInstance& i : _instances) i.Stop();
    const auto mixer = _mixer.lock();
    // Keep a stopped loop's instance for the next Play; drop finished one-shots.
    if (!mixer || !mixer->Event(_path).loop) _instances.clear();
}

bool AudioEmitter::IsPlaying() const {
    return std::any_of(_instances.begin(), _instances.end(),
                       [](const EventInstance& i) { return i.IsPlaying(); });
}

void AudioEmitter::SetPosition(const Vector3& position) {
    // Stored as well as passed on, so instances created by a later Play start here too.
    _position = position;
    for (EventInstance& i : _instances) i.SetPosition(position);
}

}  // namespace engine
