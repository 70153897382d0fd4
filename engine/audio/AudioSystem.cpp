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
    _mixer = std::make_shared<AudioMixer>(std::move(bank), std::move(output));
}

void AudioSystem::OpenDevice(const AudioSettings& settings) {
    if (HasDevice()) return;
    _mixer->AttachOutput(OpenDeviceOutput(settings));
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::HasDevice() const {
    return _mixer->HasOutput();
}
int AudioSystem::ChannelCount() const {
    return _mixer->ChannelCount();
}
const SoundBank& AudioSystem::Bank() const {
    return _mixer->Bank();
}

Bus AudioSystem::GetBus(std::string_view path) const {
    return Bus(_mixer, _mixer->BusIndex(path));
}

EventInstance AudioSystem::CreateInstance(std::string_view eventPath) {
    return CreateInstance(_mixer->Event(eventPath));
}

EventInstance AudioSystem::CreateInstance(const EventDescription& event) {
    return EventInstance(_mixer, _mixer->CreateVoice(event));
}

void AudioSystem::PlayOneShot(std::string_view eventPath, const Vector3& position) {
    EventInstance instance = CreateInstance(eventPath);
    instance.SetPosition(position);
    instance.Play();
    // The instance's destructor releases it: the sound plays to its end and is freed.
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
    _mixer->SetListener({position, rotation});
}

const AudioListener& AudioSystem::Listener() const {
    return _mixer->Listener();
}

void AudioSystem::SetPaused(bool paused) {
    _mixer->SetPaused(paused);
}

bool AudioSystem::IsPaused() const {
    return _mixer->IsPaused();
}

void AudioSystem::Update(double seconds) {
    _mixer->Update(seconds);
}

std::vector<VoiceInfo> AudioSystem::Voices() const {
    return _mixer->Voices();
}

}  // namespace engine
