// SDL_mixer channels as the audio layer's device output.
#include "engine/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/SoundClip.h"

namespace engine {
namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
// Channels stop growing here: a runaway caller gets silent voices, not unbounded mixing work.
constexpr size_t kMaxChannels = 256;
constexpr int kStopFadeMs = 15;
// Device chunks are cached per clip and per rate step of 1%: rate variations share chunks.
constexpr float kRateSteps = 100.0f;

bool gDeviceOpen = false;

// SDL's audio subsystem started for a device no other audio system holds; false with the reason.
// SDL's subsystem counts are not guarded: they change on this thread only.
bool StartAudioSubsystem(std::string& error) {
    if (gDeviceOpen) {
        error = "the audio device is already held by another audio system";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

// A clip rendered for the device at one pitch. Mix_QuickLoad_RAW does not copy: the samples
// live here for as long as the chunk.
struct SdlMixerOutput::Chunk {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;

    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open(int initialChannels, std::string& error) {
    if (!StartAudioSubsystem(error)) return nullptr;
    auto output = OpenStarted(initialChannels, error);
    if (!output) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gDeviceOpen = true;
    return output;
}

std::unique_ptr<SdlMixerOpening> SdlMixerOutput::OpenInBackground(int initialChannels,
                                                                  std::vector<DeviceClip> clips,
                                                                  std::string& error) {
    if (!StartAudioSubsystem(error)) return nullptr;
    gDeviceOpen = true;  // held from now on, released by Take or the opening's end on failure
    std::unique_ptr<SdlMixerOpening> opening(new SdlMixerOpening);
    opening->clips_ = std::move(clips);
    SdlMixerOpening* o = opening.get();
    opening->done_ = std::async(std::launch::async, [o, initialChannels] {
        o->output_ = OpenStarted(initialChannels, o->error_);
        if (!o->output_) return;
        for (const DeviceClip& c : o->clips_) o->output_->ChunkFor(*c.clip, c.pitch);
    });
    return opening;
}

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::OpenStarted(int initialChannels,
                                                            std::string& error) {
    // No allowed changes: SDL converts to the format asked for, so chunks are always S16.
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kBufferFrames,
                            nullptr, 0) != 0) {
        error = Mix_GetError();
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        error = "the device did not accept 16-bit output";
        Mix_CloseAudio();
        return nullptr;
    }
    const int mixChannels = std::clamp(initialChannels, 1, static_cast<int>(kMaxChannels));
    Mix_AllocateChannels(mixChannels);
    return std::unique_ptr<SdlMixerOutput>(new SdlMixerOutput(rate, channels, mixChannels));
}

SdlMixerOpening::~SdlMixerOpening() {
    std::string ignored;
    Take(ignored);  // an output not taken closes here, on the thread that opened the subsystem
}

bool SdlMixerOpening::Ready() const {
    return taken_ || done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<SdlMixerOutput> SdlMixerOpening::Take(std::string& error) {
    if (taken_) return nullptr;
    taken_ = true;
    done_.wait();
    clips_.clear();
    if (!output_) {
        error = error_;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
    }
    return std::move(output_);
}

SdlMixerOutput::SdlMixerOutput(int rate, int channels, int mixChannels)
    : rate_(rate), channels_(channels), owner_(static_cast<size_t>(mixChannels), 0) {}

SdlMixerOutput::~SdlMixerOutput() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

SdlMixerOutput::Chunk& SdlMixerOutput::ChunkFor(const SoundClip& clip, float pitch) {
    const int step = static_cast<int>(std::lround(pitch * kRateSteps));
    const std::pair<const SoundClip*, int> key{&clip, step};
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        auto chunk = std::make_unique<Chunk>();
        chunk->samples = clip.Render(rate_, channels_, static_cast<float>(step) / kRateSteps);
        chunk->chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->samples.data()),
                              static_cast<Uint32>(chunk->samples.size() * sizeof(int16_t)));
        it = chunks_.emplace(key, std::move(chunk)).first;
    }
    return *it->second;
}

int SdlMixerOutput::FreeChannel() {
    for (size_t ch = 0; ch < owner_.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    const size_t first = owner_.size();
    if (first >= kMaxChannels) return -1;
    owner_.resize(std::min(first * 2, kMaxChannels), 0);
    Mix_AllocateChannels(static_cast<int>(owner_.size()));
    return static_cast<int>(first);
}

bool SdlMixerOutput::Owns(int channel, uint64_t voice) const {
    return channel >= 0 && channel < ChannelCount() && owner_[channel] == voice &&
           Mix_Playing(channel);
}

int SdlMixerOutput::Start(uint64_t voice, const SoundClip& clip, float pitch, bool loop, float gain,
                          StereoGains pan) {
    Chunk& chunk = ChunkFor(clip, pitch);
    if (!chunk.chunk) return -1;
    const int channel = FreeChannel();
    if (channel < 0) return -1;
    owner_[channel] = voice;
    SetGains(channel, voice, gain, pan);  // before playing, so the first samples are right
    if (Mix_PlayChannel(channel, chunk.chunk, loop ? -1 : 0) < 0) {
        owner_[channel] = 0;
        return -1;
    }
    return channel;
}

void SdlMixerOutput::SetGains(int channel, uint64_t voice, float gain, StereoGains pan) {
    if (channel < 0 || channel >= ChannelCount() || owner_[channel] != voice) return;
    gain = std::clamp(gain, 0.0f, 1.0f);
    if (channels_ == 2) {
        // Gain rides on the panning effect: 255 steps per side instead of Mix_Volume's 128.
        Mix_Volume(channel, MIX_MAX_VOLUME);
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * gain * pan.left)),
                       static_cast<Uint8>(std::lround(255 * gain * pan.right)));
    } else {
        Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * gain)));
    }
}

void SdlMixerOutput::Stop(int channel, uint64_t voice) {
    if (!Owns(channel, voice)) return;
    // A short fade instead of a hard cut: stopping mid-waveform clicks. The channel stays busy
    // for the fade and is free again afterwards.
    Mix_FadeOutChannel(channel, kStopFadeMs);
    owner_[channel] = 0;
}

void SdlMixerOutput::SetPaused(int channel, uint64_t voice, bool paused) {
    if (!Owns(channel, voice)) return;  // a paused channel still counts as playing
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

}  // namespace engine
