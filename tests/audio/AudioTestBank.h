// A small sound bank in a temporary folder for the audio tests: two short synthetic sounds of
// known length and a bank that routes them through nested buses.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/SoundBank.h"

namespace audiotest {

// Writes `name` (a 440 Hz tone, mono 22050 Hz) of `seconds` into `dir`.
void WriteTone(const std::filesystem::path& dir, const std::string& name, float seconds);

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Buses bus:/Music, bus:/SFX, bus:/SFX/UI; events:
//   event:/Test/Shot    shot.wav (0.5 s) on bus:/SFX, volume 0.8, spatial, min 5, max 25
//   event:/Test/Fast    shot.wav at pitch 2 on bus:/SFX
//   event:/Test/Click   shot.wav on bus:/SFX/UI, volume 0.5 (2D)
//   event:/Test/Loop    loop.wav (1 s) on bus:/Music, looping (2D)
inline constexpr const char* kBankJson = R"({
  "buses": [{"path": "bus:/Music"}, {"path": "bus:/SFX"}, {"path": "bus:/SFX/UI"}],
  "events": [
    {"path": "event:/Test/Shot", "file": "shot.wav", "bus": "bus:/SFX", "volume": 0.8,
     "spatial": true, "minDistance": 5, "maxDistance": 25},
    {"path": "event:/Test/Fast", "file": "shot.wav", "bus": "bus:/SFX", "pitch": 2},
    {"path": "event:/Test/Click", "file": "shot.wav", "bus": "bus:/SFX/UI", "volume": 0.5},
    {"path": "event:/Test/Loop", "file": "loop.wav", "bus": "bus:/Music", "loop": true}
  ]
})";

// The bank above with its two sounds written into `dir`.
engine::SoundBank MakeTestBank(const std::filesystem::path& dir);

}  // namespace audiotest
