// sfxsynth: renders every sound of the game into 16-bit mono WAV files, checks each one (peak,
// RMS, clean ends, seamless loops) and prints a table. Deterministic: running it again gives
// byte-identical files.
//
//   sfxsynth [OUT_DIR]        write into OUT_DIR (default: the source tree's content/audio)
//   sfxsynth --verify [DIR]   write nothing; fail if any file in DIR differs from a fresh render
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sfxsynth/SoundCheck.h"
#include "tools/sfxsynth/SoundRecipes.h"
#include "tools/sfxsynth/WavFile.h"

namespace {

float Db(float v) {
    return v > 0 ? 20.0f * std::log10(v) : -999.0f;
}

bool SameAsFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    return existing == bytes;
}

}  // namespace

int main(int argc, char** argv) {
    bool verify = false;
    std::filesystem::path out = SFXSYNTH_DEFAULT_OUT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verify") {
            verify = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: sfxsynth [--verify] [OUT_DIR]\n");
            return 0;
        } else {
            out = arg;
        }
    }
    try {
        if (!verify) std::filesystem::create_directories(out);
        int failures = 0;
        std::printf("%-24s %7s %8s %8s  %s\n", "file", "seconds", "peak dB", "rms dB", "check");
        for (const sfxsynth::SoundRecipe& recipe : sfxsynth::AllSounds()) {
            const sfxsynth::Signal signal = recipe.render();
            const sfxsynth::SoundCheck check = sfxsynth::CheckSound(signal, recipe.loop);
            std::string status = check.Ok() ? "ok" : check.problem;
            const std::filesystem::path path = out / recipe.file;
            if (verify) {
                if (!SameAsFile(path, sfxsynth::EncodeWav(signal)))
                    status = "differs from " + path.string();
            } else {
                sfxsynth::WriteWav(path.string(), signal);
            }
            if (status != "ok") ++failures;
            std::printf("%-24s %7.2f %8.1f %8.1f  %s\n", recipe.file.c_str(), signal.Seconds(),
                        Db(check.peak), Db(check.rms), status.c_str());
        }
        if (failures > 0) {
            std::fprintf(stderr, "sfxsynth: %d sound(s) failed\n", failures);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxsynth: %s\n", e.what());
        return 1;
    }
}
