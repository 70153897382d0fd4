// Event instance handle: forwards to the mixer while it exists.
#include "engine/audio/EventInstance.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

// Ties one mixer voice to a handle through a weak pointer and an id: calls lock the pointer and
// forward the id, and do nothing once the mixer is gone. A move hands the voice over and empties
// the source, so its destructor releases nothing.
EventInstance::~EventInstance() {
    Release();
}

EventInstance::EventInstance(EventInstance&& other) noexcept
    : mixer_(std::move(other.mixer_)), id_(other.id_) {
    other.mixer_.reset();
    other.id_ = 0;
}

EventInstance& EventInstance::operator=(EventInstance&& other) noexcept {
    // Without this check, self-assignment would release the voice and leave the handle empty.
    if (this != &other) {
        // Must come before the members are overwritten, while they still name the old voice.
        Release();
        mixer_ = std::move(other.mixer_);
        id_ = other.id_;
        other.mixer_.reset();
        other.id_ = 0;
    }
    return *this;
}

bool EventInstance::IsValid() const {
    return id_ != 0 && !mixer_.expired();
}

void EventInstance::Play() {
    if (const auto m = mixer_.lock()) m->Play(id_);
}

void EventInstance::Stop() {
    if (const auto m = mixer_.lock()) m->Stop(id_);
}

bool EventInstance::IsPlaying() const {
    const auto m = mixer_.lock();
    return m && m->IsPlaying(id_);
}

void EventInstance::SetPosition(const Vector3& position) {
    if (const auto m = mixer_.lock()) m->SetPosition(id_, position);
}

void EventInstance::SetVolume(float volume) {
    if (const auto m = mixer_.lock()) m->SetVolume(id_, volume);
}

void EventInstance::SetPitch(float pitch) {
    if (const auto m = mixer_.lock()) m->SetPitch(id_, pitch);
}

void EventInstance::Release() {
    if (const auto m = mixer_.lock()) m->Release(id_);
    // With both members cleared, the destructor's call after an explicit Release finds no mixer.
    mixer_.reset();
    id_ = 0;
}

std::optional<VoiceInfo> EventInstance::Info() const {
    const auto m = mixer_.lock();
    return m ? m->Info(id_) : std::nullopt;
}

}  // namespace engine
