// Writes a Signal as a 16-bit mono PCM WAV file (the format the game's audio layer loads).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfxsynth/Signal.h"

namespace sfxsynth {

// The file's bytes: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits) and "data" chunk.
// Samples are clamped to [-1, 1] and rounded to the nearest 16-bit value.
[[nodiscard]] std::vector<uint8_t> EncodeWav(const Signal& signal);

// Writes EncodeWav(signal) to `path`; throws std::runtime_error naming the path on failure.
void WriteWav(const std::string& path, const Signal& signal);

}  // namespace sfxsynth
