// Test bank fixture.
#include "tests/audio/AudioTestBank.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <fstream>

#include "tools/sfxsynth/Signal.h"
#include "tools/sfxsynth/WavFile.h"

namespace audiotest {

// Puts the bank's two sounds and its JSON on disk, then loads the result through SoundBank::Load.
// Nothing in WriteTone or MakeTestBank creates `dir`, so pass a folder that exists, such as a
// TempDir's.
void WriteTone(const std::filesystem::path& dir, const std::string& name, float seconds) {
    sfxsynth::Signal s(seconds);
    for (size_t i = 0; i < s.Size(); ++i)
        s[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / s.Rate());
    sfxsynth::WriteWav((dir / name).string(), s);
}

TempDir::TempDir() {
    // The process id separates test programs running side by side and the counter separates
    // folders within one: process 42 gets names ending in _42_0, then _42_1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("brisko_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

engine::SoundBank MakeTestBank(const std::filesystem::path& dir) {
    WriteTone(dir, "shot.wav", 0.5f);
    WriteTone(dir, "loop.wav", 1.0f);
    std::ofstream(dir / "bank.json") << kBankJson;
    return engine::SoundBank::Load(dir / "bank.json");
}

}  // namespace audiotest
