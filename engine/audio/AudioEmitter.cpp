// Sound emitter over event instances.
#include "engine/audio/AudioEmitter.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Holds the mixer weakly, so an emitter does not keep it alive; once it is gone, Play does
// nothing. The check below reads path_ because eventPath has already been moved from.
AudioEmitter::AudioEmitter(AudioSystem& system, std::string eventPath)
    : mixer_(system.mixer_), path_(std::move(eventPath)) {
    (void)system.mixer_->Event(path_);  // fail now for an unknown path
}

void AudioEmitter::Prune() {
    std::erase_if(instances_, [](const EventInstance& i) { return !i.IsPlaying(); });
}

void AudioEmitter::Play() {
    const auto mixer = mixer_.lock();
    if (!mixer) return;
    const EventDescription& event = mixer->Event(path_);
    // A loop gets past this branch only while it has no instance. The position is set before Play
    // because the mixer works out the starting gain and pan from it.
    if (event.loop && !instances_.empty()) {
        instances_.front().SetPosition(position_);
        instances_.front().Play();
        return;
    }
    // Dropping finished one-shots before each new one keeps the list from growing with every Play.
    Prune();
    EventInstance instance(mixer_, mixer->CreateVoice(event));
    instance.SetPosition(position_);
    instance.Play();
    instances_.push_back(std::move(instance));
}

void AudioEmitter::Stop() {
    for (EventInstance& i : instances_) i.Stop();
    const auto mixer = mixer_.lock();
    // Keep a stopped loop's instance for the next Play; drop finished one-shots.
    if (!mixer || !mixer->Event(path_).loop) instances_.clear();
}

bool AudioEmitter::IsPlaying() const {
    return std::any_of(instances_.begin(), instances_.end(),
                       [](const EventInstance& i) { return i.IsPlaying(); });
}

void AudioEmitter::SetPosition(const Vector3& position) {
    position_ = position;
    for (EventInstance& i : instances_) i.SetPosition(position);
}

}  // namespace engine
