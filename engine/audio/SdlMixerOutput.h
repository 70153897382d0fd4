// The device output over SDL_mixer: one mixer channel per playing voice, volume and stereo
// panning per channel, clips resampled once per pitch into chunks of the device format.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SdlMixerOutput final : public AudioOutput {
public:
    // Opens the default device. Returns null and sets `error` when there is none (or another
    // SdlMixerOutput already holds it: SDL_mixer drives a single device per process).
    static std::unique_ptr<SdlMixerOutput> Open(int initialChannels, std::string& error);
    ~SdlMixerOutput() override;

    int Start(uint64_t voice, const SoundClip& clip, float pitch, bool loop, float gain,
              StereoGains pan) override;
    void SetGains(int channel, uint64_t voice, float gain, StereoGains pan) override;
    void Stop(int channel, uint64_t voice) override;
    void SetPaused(int channel, uint64_t voice, bool paused) override;
    [[nodiscard]] int ChannelCount() const override { return static_cast<int>(owner_.size()); }

    [[nodiscard]] int DeviceRate() const { return rate_; }
    [[nodiscard]] int DeviceChannels() const { return channels_; }

private:
    struct Chunk;
    SdlMixerOutput(int rate, int channels, int mixChannels);
    Chunk& ChunkFor(const SoundClip& clip, float pitch);
    int FreeChannel();
    bool Owns(int channel, uint64_t voice) const;

    int rate_;
    int channels_;
    std::vector<uint64_t> owner_;  // voice last started on each channel (0 = none)
    std::map<std::pair<const SoundClip*, int>, std::unique_ptr<Chunk>> _chunks;
};

}  // namespace engine
