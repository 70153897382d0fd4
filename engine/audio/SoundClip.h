// A decoded sound: float samples, interleaved by channel, at the file's own rate. The mixer
// reads its duration to advance voices without a device; the device output resamples it (rate
// and pitch) into chunks in the device format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class SoundClip {
public:
    // Decodes a WAV file (any PCM or float format SDL reads). Throws AudioError naming the file
    // when it is missing or does not decode, or holds no samples.
    static SoundClip Load(const std::filesystem::path& file);
    // A clip from samples already in memory (tests and generated sounds); throws AudioError
    // for a rate <= 0, other than 1 or 2 channels, or no whole frame.
    SoundClip(int sampleRate, int channels, std::vector<float> samples);

    [[nodiscard]] int SampleRate() const { return rate_; }
    [[nodiscard]] int Channels() const { return channels_; }
    [[nodiscard]] size_t Frames() const { return samples_.size() / channels_; }
    [[nodiscard]] double Duration() const { return static_cast<double>(Frames()) / rate_; }  // s
    [[nodiscard]] const std::vector<float>& Samples() const { return samples_; }
    [[nodiscard]] float Peak() const;

    // 16-bit interleaved samples at `rate` with `channels` channels, played `pitch` times faster
    // (linear interpolation; mono is copied to every channel, stereo averaged down to mono).
    [[nodiscard]] std::vector<int16_t> Render(int rate, int channels, float pitch) const;

private:
    int rate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
