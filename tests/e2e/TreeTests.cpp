// The behaviour-tree script command of a headless run.
#include <gtest/gtest.h>

#include "tests/e2e/RunBrisko.h"

namespace {

using e2e::RunBrisko;
using e2e::TempDir;

TEST(TreeScript, DumpTreeOfACharacterWithoutATreeStopsTheRunWithExitCode3) {
    TempDir dir;
    e2e::WriteText(dir.path() / "script.txt", "frames 2\ndump-tree Nobody\nquit\n");
    const auto r = RunBrisko(
        {"--headless", "--data-dir", dir.str(), "--script", (dir.path() / "script.txt").string()});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("script.txt:2: dump-tree Nobody: no character of that name has a "
                         "behaviour tree"),
              std::string::npos)
        << r.err;
}

}  // namespace
