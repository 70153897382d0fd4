// The committed sound content: every event of the game's bank names a WAV that exists and
// decodes to an audible sound, the buses the game switches exist, and the files are what the
// synthesiser makes today (so a changed recipe cannot ship with stale files) and pass its
// checks (not silent, not clipping, clean ends, seamless loops).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "tools/sfxsynth/SoundCheck.h"
#include "tools/sfxsynth/SoundRecipes.h"

namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(BRISKO_CONTENT_DIR) / "audio";

TEST(AudioContent, EveryBankEventNamesAnAudibleDecodableWav) {
    const engine::SoundBank bank = engine::SoundBank::Load(kAudioDir / "soundbank.json");
    ASSERT_FALSE(bank.Events().empty());
    for (const engine::EventDescription& e : bank.Events()) {
        SCOPED_TRACE(e.path);
        ASSERT_TRUE(std::filesystem::exists(e.file)) << e.file;
        const engine::SoundClip clip = engine::SoundClip::Load(e.file);
        EXPECT_GT(clip.Duration(), 0.05);
        EXPECT_GT(clip.Peak(), 0.25f);
        EXPECT_LT(clip.Peak(), 0.99f);
    }
    // The whole bank loads into a headless system.
    engine::AudioSystem audio(bank);
    for (const char* bus : {"bus:/", "bus:/Music", "bus:/SFX"})
        EXPECT_NO_THROW((void)audio.GetBus(bus)) << bus;
    // Every sound the synthesiser makes is used by some event (a renamed file would not be).
    for (const sfxsynth::SoundRecipe& recipe : sfxsynth::AllSounds()) {
        EXPECT_TRUE(std::any_of(
            bank.Events().begin(), bank.Events().end(),
            [&](const engine::EventDescription& e) { return e.file.filename() == recipe.file; }))
            << recipe.file << " is in no event";
    }
    const engine::EventDescription* theme = bank.FindEvent("event:/Music/MainTheme");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->loop);
    EXPECT_EQ(theme->bus, "bus:/Music");
}

TEST(AudioContent, CommittedSoundsMatchTheSynthesiserAndPassItsChecks) {
    for (const sfxsynth::SoundRecipe& recipe : sfxsynth::AllSounds()) {
        SCOPED_TRACE(recipe.file);
        const sfxsynth::Signal fresh = recipe.render();
        const sfxsynth::SoundCheck check = sfxsynth::CheckSound(fresh, recipe.loop);
        EXPECT_TRUE(check.Ok()) << check.problem;
        const engine::SoundClip committed = engine::SoundClip::Load(kAudioDir / recipe.file);
        ASSERT_EQ(committed.Frames(), fresh.Size()) << "regenerate with tools/sfxsynth";
        // Compared as 16-bit values (SDL decodes v / 32768), with one step of tolerance:
        // rounding may differ between compiler settings.
        size_t different = 0;
        for (size_t i = 0; i < fresh.Size(); ++i) {
            const long stored = std::lround(committed.Samples()[i] * 32768.0f);
            const long rendered = std::lround(std::clamp(fresh[i], -1.0f, 1.0f) * 32767.0f);
            if (std::abs(stored - rendered) > 1) ++different;
        }
        EXPECT_EQ(different, 0u) << "regenerate with tools/sfxsynth";
    }
}

}  // namespace
