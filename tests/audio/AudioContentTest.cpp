// The committed sound content: every event of the game's bank names a WAV that exists and
// decodes to an audible sound, the buses the game switches exist, and the files are what the
// synthesiser makes today (so a changed recipe cannot ship with stale files) and pass its
// checks (not silent, not clipping, clean ends, seamless loops).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

// Every string value under `value` that is an event path, with where it sits.
void CollectEventPaths(const nlohmann::json& value, const std::string& where,
                       std::vector<std::pair<std::string, std::string>>& found) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.rfind("event:/", 0) == 0) found.emplace_back(text, where);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            CollectEventPaths(member, where + "/" + key, found);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            CollectEventPaths(value[i], where + "/" + std::to_string(i), found);
        }
    }
}

// The game plays nothing for a path the bank lacks; this is where such a path is caught.
TEST(AudioContent, EveryEventPathNamedInContentIsInTheBank) {
    const std::filesystem::path content(BRISKO_CONTENT_DIR);
    const std::filesystem::path bankFile = kAudioDir / "soundbank.json";
    const engine::SoundBank bank = engine::SoundBank::Load(bankFile);
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        if (entry.path() == bankFile) continue;
        std::ifstream in(entry.path());
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << entry.path();
        CollectEventPaths(document, std::filesystem::relative(entry.path(), content).string(),
                          found);
    }
    EXPECT_FALSE(found.empty()) << "the scan finds the content's sounds";
    for (const auto& [path, where] : found) {
        EXPECT_NE(bank.FindEvent(path), nullptr) << path << " at " << where;
    }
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
