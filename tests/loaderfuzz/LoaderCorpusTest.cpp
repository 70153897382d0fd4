// Replays each loader fuzzer's corpus through its fuzz entry, without libFuzzer, so that every
// input once found interesting (and every input that once broke a loader) keeps being checked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/AtomicFile.h"
#include "fuzz/LoaderEntries.h"

namespace {

namespace fs = std::filesystem;

struct Corpus {
    const char* folder;
    std::string (*check)(const uint8_t*, size_t);
};

TEST(LoaderFuzzCorpus, EveryInputKeepsItsLoadersPromise) {
    const Corpus corpora[] = {
        {"preferences", fuzzing::CheckPreferencesInput},
        {"content_json", fuzzing::CheckContentJsonInput},
        {"localization", fuzzing::CheckLocalizationInput},
        {"sound_bank", fuzzing::CheckSoundBankInput},
        {"wav", fuzzing::CheckWavInput},
        {"font_manifest", fuzzing::CheckFontManifestInput},
        {"script", fuzzing::CheckScriptInput},
        {"command_line", fuzzing::CheckCommandLineInput},
        {"recording", fuzzing::CheckRecordingInput},
    };
    for (const Corpus& c : corpora) {
        const fs::path folder = fs::path(BRISKO_SOURCE_DIR) / "tests/loaderfuzz/corpus" / c.folder;
        int inputs = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string bytes;
            ASSERT_TRUE(engine::ReadWholeFile(entry.path(), bytes)) << entry.path();
            EXPECT_EQ(c.check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
                << entry.path();
            ++inputs;
        }
        EXPECT_GE(inputs, 3) << "corpus missing from " << folder;
    }
}

}  // namespace
