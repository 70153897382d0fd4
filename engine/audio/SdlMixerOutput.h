// The device output over SDL_mixer: one mixer channel per playing voice, volume and stereo
// panning per channel, clips resampled once per pitch into chunks of the device format.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SdlMixerOpening;

class SdlMixerOutput final : public AudioOutput {
public:
    // Opens the default device. Returns null and sets `error` when there is none (or another
    // SdlMixerOutput already holds it: SDL_mixer drives a single device per process).
    static std::unique_ptr<SdlMixerOutput> Open(int initialChannels, std::string& error);
    // Opens it on another thread and converts `clips` there too (a long theme takes tens of ms),
    // so the caller's frames go on: the audio subsystem starts on this thread, the device and
    // the conversions on the other. Null and `error` when the subsystem does not start or the
    // device is held; a device that does not open is reported by the opening's Take.
    static std::unique_ptr<SdlMixerOpening> OpenInBackground(int initialChannels,
                                                             std::vector<DeviceClip> clips,
                                                             std::string& error);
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
    friend class SdlMixerOpening;
    struct Chunk;
    SdlMixerOutput(int rate, int channels, int mixChannels);
    // The device half of opening, after the audio subsystem started (any thread).
    static std::unique_ptr<SdlMixerOutput> OpenStarted(int initialChannels, std::string& error);
    Chunk& ChunkFor(const SoundClip& clip, float pitch);
    int FreeChannel();
    bool Owns(int channel, uint64_t voice) const;

    int rate_;
    int channels_;
    std::vector<uint64_t> owner_;  // voice last started on each channel (0 = none)
    std::map<std::pair<const SoundClip*, int>, std::unique_ptr<Chunk>> chunks_;
};

// A device being opened by SdlMixerOutput::OpenInBackground. Ready, Take and the destructor are
// called on the thread that started it.
class SdlMixerOpening {
public:
    ~SdlMixerOpening();  // waits for the other thread; a device not taken is closed
    SdlMixerOpening(const SdlMixerOpening&) = delete;
    SdlMixerOpening& operator=(const SdlMixerOpening&) = delete;

    [[nodiscard]] bool Ready() const;
    // The open device with the clips converted (waits when not Ready), or null and why it did
    // not open. Once only: later calls give null.
    std::unique_ptr<SdlMixerOutput> Take(std::string& error);

private:
    friend class SdlMixerOutput;
    SdlMixerOpening() = default;

    std::future<void> done_;
    bool taken_ = false;
    // Written by the other thread before done_ is ready.
    std::unique_ptr<SdlMixerOutput> output_;
    std::string error_;
    std::vector<DeviceClip> clips_;
};

}  // namespace engine
