// Audio system: chooses the output and forwards to the mixer.
#include "engine/audio/AudioSystem.h"

#include <cstdio>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlMixerOutput.h"

namespace engine {

namespace {
std::unique_ptr<AudioOutput> OpenDeviceOutput(const AudioSettings& settings) {
    std::string error;
    auto output = SdlMixerOutput::Open(settings.initialChannels, error);
    if (!output) {
        const std::string line =
            "audio: cannot open the audio device (" + error + "); running without sound";
        if (settings.log) {
            settings.log(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    return output;
}
}  // namespace

AudioSystem::AudioSystem(SoundBank bank, const AudioSettings& settings) {
    std::unique_ptr<AudioOutput> output;
    if (settings.output == AudioOutputMode::Device) output = OpenDeviceOutput(settings);
    mixer_ = std::make_shared<AudioMixer>(std::move(bank), std::move(output));
}

void AudioSystem::OpenDevice(const AudioSettings& settings) {
    if (HasDevice()) return;
    mixer_->AttachOutput(OpenDeviceOutput(settings));
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::HasDevice() const {
    return mixer_->HasOutput();
}
int AudioSystem::ChannelCount() const {
    return mixer_->ChannelCount();
}
const SoundBank& AudioSystem::Bank() const {
    return mixer_->Bank();
}

Bus AudioSystem::GetBus(std::string_view path) const {
    return Bus(mixer_, mixer_->BusIndex(path));
}

EventInstance AudioSystem::CreateInstance(std::string_view eventPath) {
    return CreateInstance(mixer_->Event(eventPath));
}

EventInstance AudioSystem::CreateInstance(const EventDescription& event) {
    return EventInstance(mixer_, mixer_->CreateVoice(event));
}

void AudioSystem::PlayOneShot(std::string_view eventPath, const Vector3& position) {
    EventInstance instance = CreateInstance(eventPath);
    instance.SetPosition(position);
    instance.Play();
    // The instance's destructor releases it: the sound plays to its end and is freed.
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
    mixer_->SetListener({position, rotation});
}

const AudioListener& AudioSystem::Listener() const {
    return mixer_->Listener();
}

void AudioSystem::SetPaused(bool paused) {
    mixer_->SetPaused(paused);
}

bool AudioSystem::IsPaused() const {
    return mixer_->IsPaused();
}

void AudioSystem::Update(double seconds) {
    mixer_->Update(seconds);
}

std::vector<VoiceInfo> AudioSystem::Voices() const {
    return mixer_->Voices();
}

}  // namespace engine
