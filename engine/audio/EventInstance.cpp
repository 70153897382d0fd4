// Event instance handle: forwards to the mixer while it exists.
#include "engine/audio/EventInstance.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

EventInstance::~EventInstance() {
    // Does nothing for an instance already released or moved from, as its mixer pointer is empty.
    Release();
}

EventInstance::EventInstance(EventInstance&& other) noexcept
    : _mixer(std::move(other._mixer)), _id(other._id) {
    // The source must end up empty, or its destructor would release the voice that now belongs
    // here.
    other._mixer.reset();
    other._id = 0;
}

EventInstance& EventInstance::operator=(EventInstance&& other) noexcept {
    // A self-move would otherwise release the instance's own voice.
    if (this != &other) {
        // Lets the old voice go before its id is overwritten; otherwise a loop would play on with
        // no handle to stop it.
        Release();
        _mixer = std::move(other._mixer);
        _id = other._id;
        other._mixer.reset();
        other._id = 0;
    }
    return *this;
}

bool EventInstance::IsValid() const {
    // Says only that a voice is held, not that it plays.
    return _id != 0 && !_mixer.expired();
}

void EventInstance::Play() {
    if (const auto m = _mixer.lock()) m->Play(_id);
}

void EventInstance::Stop() {
    if (const auto m = _mixer.lock()) m->Stop(_id);
}

bool EventInstance::IsPlaying() const {
    const auto m = _mixer.lock();
    return m && m->IsPlaying(_id);
}

void EventInstance::SetPosition(const Vector3& position) {
    if (const auto m = _mixer.lock()) m->SetPosition(_id, position);
}

void EventInstance::SetVolume(float volume) {
    if (const auto m = _mixer.lock()) m->SetVolume(_id, volume);
}

void EventInstance::SetPitch(float pitch) {
    if (const auto m = _mixer.lock()) m->SetPitch(_id, pitch);
}

void EventInstance::Release() {
    if (const auto m = _mixer.lock()) m->Release(_id);
    // Clearing both makes a second Release harmless and later calls do nothing, even while a
    // one-shot plays out.
    _mixer.reset();
    _id = 0;
}

std::optional<VoiceInfo> EventInstance::Info() const {
    const auto m = _mixer.lock();
    return m ? m->Info(_id) : std::nullopt;
}

}  // namespace engine
