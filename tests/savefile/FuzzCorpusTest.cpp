// Replays the save loader's fuzz corpus through the fuzz entry, without libFuzzer, so that every
// input the fuzzer once found interesting keeps being checked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/AtomicFile.h"
#include "fuzz/SaveLoaderEntry.h"

namespace SaveSystem {
namespace {
namespace fs = std::filesystem;

TEST(SaveLoaderFuzzCorpus, EveryInputKeepsTheLoaderProperties) {
    const fs::path corpus = fs::path(BRISKO_SOURCE_DIR) / "tests/savefile/corpus";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::string bytes;
        ASSERT_TRUE(engine::ReadWholeFile(entry.path(), bytes)) << entry.path();
        EXPECT_EQ(
            CheckSaveLoaderInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path();
        ++inputs;
    }
    EXPECT_GE(inputs, 10) << "corpus missing from " << corpus;
}

}  // namespace
}  // namespace SaveSystem
