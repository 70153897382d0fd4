// WAV decoding through SDL's loader and converter (no audio device is needed for either).
#include "engine/audio/SoundClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/AudioError.h"

namespace engine {

// Decodes WAV files into float samples and resamples them to 16-bit output. Load reads the whole
// file into memory, has ChunkProblem check the chunk sizes before SDL parses them, converts the
// result to floats and passes it to this constructor. The constructor guarantees a positive rate,
// one or two channels and at least one whole frame; it tests the channel count first because the
// frame test divides by it. Frames, Duration and Render rely on those guarantees, Render for
// instance when it subtracts one from the frame count.
SoundClip::SoundClip(int sampleRate, int channels, std::vector<float> samples)
    : rate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (rate_ <= 0 || channels_ < 1 || channels_ > 2) {
        throw AudioError("sound clip: unsupported format (" + std::to_string(rate_) + " Hz, " +
                         std::to_string(channels_) + " channels)");
    }
    if (samples_.empty() || samples_.size() % channels_ != 0) {
        throw AudioError("sound clip: needs at least one whole frame of samples");
    }
}

namespace {

// 67,108,864 bytes, which also keeps the size within the int that SDL_RWFromConstMem takes.
constexpr std::size_t kMaxSoundFileBytes = 64u << 20;

// SDL's loader believes the sizes a file's chunks claim and allocates for them, so a damaged file
// of a few bytes can ask for gigabytes. Every chunk of a RIFF file must fit in what the file
// holds. SDL also reads chunks without the RIFF header in front ("WAVE" first); no sound of ours
// is written so, and such a file would skip this check, so it is refused.
std::optional<std::string> ChunkProblem(const std::vector<char>& bytes) {
    if (bytes.size() > kMaxSoundFileBytes) return "the sound file is larger than 64 MB";
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return "cannot decode the sound file (not a WAV file: it does not start with a RIFF "
               "header)";
    }
    std::size_t at = 12;
    // Each chunk starts with a 4-byte id and a 4-byte little-endian size. Fewer than 8 bytes left
    // over at the end cannot hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
        const std::uint32_t size =
            p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        // Cannot wrap below zero, because the loop condition ensures the 8 header bytes are there.
        const std::size_t remaining = bytes.size() - at - 8;
        if (size > remaining) {
            return "the sound file is damaged: its \"" + std::string(bytes.data() + at, 4) +
                   "\" chunk claims " + std::to_string(size) + " bytes and " +
                   std::to_string(remaining) + " remain";
        }
        // A size of 5 advances by 8 + 5 + 1 = 14. If the last chunk is odd and its padding byte is
        // absent, the position passes the end by one and the loop simply stops.
        at += 8 + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace

SoundClip SoundClip::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioError(name + ": cannot decode the sound file (it cannot be opened)");
    // SDL reads straight from this buffer, so it must stay alive until the load call returns. The
    // extra parentheses keep the line from being parsed as a function declaration.
    const std::vector<char> contents((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (const auto problem = ChunkProblem(contents)) throw AudioError(name + ": " + *problem);
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(contents.data(), static_cast<int>(contents.size())), 1,
                        &wavFormat, &data, &length)) {
        throw AudioError(name + ": cannot decode the sound file (" + SDL_GetError() + ")");
    }
    if (data == nullptr || length == 0) {
        // An empty data chunk: SDL hands back no buffer at all.
        SDL_FreeWAV(data);
        throw AudioError(name + ": the sound file holds no samples");
    }
    if (wavFormat.channels < 1 || wavFormat.channels > 2) {
        SDL_FreeWAV(data);
        throw AudioError(name + ": only mono and stereo sounds are supported");
    }
    SDL_AudioCVT cvt;
    // Only the sample format changes; rate and channel count stay as in the file, and Render does
    // the resampling later.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          wavFormat.channels, wavFormat.freq) < 0) {
        SDL_FreeWAV(data);
        throw AudioError(name + ": unsupported sample format (" + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer needs room for the grown result: 16-bit samples double
    // in size as floats.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    // The samples are copied by now, so freeing here leaves nothing to release if the conversion
    // below throws.
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        throw AudioError(name + ": sample conversion failed (" + SDL_GetError() + ")");
    }
    // SDL_ConvertAudio sets len_cvt, so without a conversion the original length is the right one.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    // Catches data shorter than one frame, such as a single sample in a stereo file, while the
    // file name is still at hand for the message.
    if (samples.size() < static_cast<size_t>(wavFormat.channels)) {
        throw AudioError(name + ": the sound file holds no samples");
    }
    return SoundClip(wavFormat.freq, wavFormat.channels, std::move(samples));
}

float SoundClip::Peak() const {
    float peak = 0.0f;
    // Samples are not clamped when loaded, so the result can exceed 1 for a float file.
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Walks the source in steps of a fractional frame and blends the two nearest frames. Both rate and
// pitch must be above zero, since the output length is found by dividing by the step.
std::vector<int16_t> SoundClip::Render(int rate, int channels, float pitch) const {
    const size_t frames = Frames();
    const double step =
        static_cast<double>(rate_) * pitch / rate;  // source frames per output frame
    // Counts the steps that fit between the first and last frame, plus the first. 100 frames at
    // 22050 Hz rendered at 44100 Hz and pitch 1 give a step of 0.5 and 99 / 0.5 + 1 = 199 output
    // frames.
    const size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<int16_t> out(outFrames * channels);
    const auto sampleAt = [&](size_t frame, int channel) {
        return samples_[frame * channels_ + channel];
    };
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = i * step;
        // Position 2.5 blends frames 2 and 3 equally. The limits keep both indexes inside the
        // clip; at the last frame both are the same, so its value is held.
        const size_t a = std::min(static_cast<size_t>(pos), frames - 1);
        const size_t b = std::min(a + 1, frames - 1);
        const float t = static_cast<float>(pos - a);
        float mono = 0.0f;
        float lr[2] = {0.0f, 0.0f};
        for (int c = 0; c < channels_; ++c) {
            lr[c] = sampleAt(a, c) + (sampleAt(b, c) - sampleAt(a, c)) * t;
            mono += lr[c] / channels_;
        }
        for (int c = 0; c < channels; ++c) {
            // With differing channel counts each output channel gets the average: stereo 0.5 and
            // 0.1 become 0.3. This also keeps the index into lr within its two slots.
            const float v = channels == channels_ ? lr[c] : mono;
            // Clamped before scaling because a louder sample would not fit 16 bits: 1.5 becomes
            // 32767, and -1 becomes -32767.
            out[i * channels + c] =
                static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    }
    return out;
}

}  // namespace engine
