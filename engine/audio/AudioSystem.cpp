// Audio system: chooses the output and forwards to the mixer.
#include "engine/audio/AudioSystem.h"

#include <cstdio>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlMixerOutput.h"

namespace engine {

namespace {
// Sounds at least this long (the music) are converted for the device while it opens in the
// background; a short one converts in well under a millisecond when it first plays, and
// converting them all ahead would hold memory for sounds a run may never play.
constexpr double kConvertWhileOpeningSeconds = 5.0;

void TellNoDevice(const std::function<void(const std::string&)>& log, const std::string& error) {
    const std::string line =
        "audio: cannot open the audio device (" + error + "); running without sound";
    if (log) {
        log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::unique_ptr<AudioOutput> OpenDeviceOutput(const AudioSettings& settings) {
    std::string error;
    auto output = SdlMixerOutput::Open(settings.initialChannels, error);
    if (!output) TellNoDevice(settings.log, error);
    return output;
}
}  // namespace

AudioSystem::AudioSystem(SoundBank bank, const AudioSettings& settings) {
    std::unique_ptr<AudioOutput> output;
    if (settings.output == AudioOutputMode::Device) output = OpenDeviceOutput(settings);
    mixer_ = std::make_shared<AudioMixer>(std::move(bank), std::move(output));
}

void AudioSystem::OpenDevice(const AudioSettings& settings) {
    if (HasDevice() || opening_) return;
    mixer_->AttachOutput(OpenDeviceOutput(settings));
}

void AudioSystem::OpenDeviceInBackground(const AudioSettings& settings) {
    if (HasDevice() || opening_) return;
    std::string error;
    opening_ = SdlMixerOutput::OpenInBackground(
        settings.initialChannels, mixer_->LongSounds(kConvertWhileOpeningSeconds), error);
    if (!opening_) TellNoDevice(settings.log, error);
    openingLog_ = settings.log;
}

void AudioSystem::FinishOpening() {
    if (!opening_ || !opening_->Ready()) return;
    std::string error;
    std::unique_ptr<SdlMixerOutput> output = opening_->Take(error);
    opening_.reset();
    if (output) {
        mixer_->AttachOutput(std::move(output));
    } else {
        TellNoDevice(openingLog_, error);
    }
}

// Drops the system's hold on the mixer. Handles keep only weak pointers, so they turn invalid once
// it is gone.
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
    // Set before Play, so the channel starts with the right attenuation and pan.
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
    FinishOpening();
    mixer_->Update(seconds);
}

std::vector<VoiceInfo> AudioSystem::Voices() const {
    return mixer_->Voices();
}

}  // namespace engine
