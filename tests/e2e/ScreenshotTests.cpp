// Pictures of the running game from the command line and from scripts: a headless run draws
// them offscreen at the virtual screen's size, and a picture that cannot be written stops the
// run with a message.
#include <gtest/gtest.h>

#include <cstdlib>

#include <set>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"
#include "tests/e2e/RunBrisko.h"

namespace {

using e2e::RunBrisko;
using e2e::TempDir;

// Distinct colours in the picture, counted up to `enough`.
std::size_t DistinctColours(const engine::Bitmap& b, std::size_t enough = 64) {
    std::set<uint32_t> seen;
    for (std::size_t i = 0; i + 3 < b.pixels.size() && seen.size() < enough; i += 4) {
        seen.insert(uint32_t{b.pixels[i]} << 16 | uint32_t{b.pixels[i + 1]} << 8 | b.pixels[i + 2]);
    }
    return seen.size();
}

TEST(Screenshot, HeadlessRunsDrawTheGameOffscreenAtTheScreenSize) {
    TempDir dir;
    e2e::WriteText(dir.path() / "s.txt",
                   // At the very start the curtain covers everything; a second in, the level
                   // shows through the opening curtain.
                   "wait 1\nscreenshot " + (dir.path() / "menu.png").string() +
                       "\nwait 3\nscreenshot " + (dir.path() / "level.png").string() + "\nquit\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
        int width, height;
    };
    const Case cases[] = {
        {{"--seconds", "3", "--window", "360x640", "--screenshot",
          (dir.path() / "end.png").string()},
         {"end.png"},
         360,
         640},
        {{"--script", (dir.path() / "s.txt").string()}, {"menu.png", "level.png"}, 540, 960},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir",
                                         (dir.path() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunBrisko(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& file : c.files) {
            engine::Bitmap png;
            std::string error;
            ASSERT_TRUE(engine::ReadPng((dir.path() / file).string(), png, &error)) << error;
            EXPECT_EQ(png.width, c.width) << file;
            EXPECT_EQ(png.height, c.height) << file;
            // The scene and the interface, not a cleared screen.
            EXPECT_GE(DistinctColours(png), 64u) << file;
        }
    }
}

TEST(Screenshot, APictureThatCannotBeWrittenStopsTheRun) {
    TempDir dir;
    const std::string bad = (dir.path() / "no/such/folder/x.png").string();
    e2e::WriteText(dir.path() / "s.txt", "frames 2\nscreenshot " + bad + "\nquit\n");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "2", "--screenshot", bad}, 1, "cannot write the screenshot " + bad},
        {{"--script", (dir.path() / "s.txt").string()}, 3, "s.txt:2: screenshot " + bad},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir",
                                         (dir.path() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunBrisko(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace

namespace {

TEST(Screenshot, TheWindowRunWritesAPictureAskedForJustBeforeItQuits) {
    TempDir dir;
    const std::string good = (dir.path() / "last.png").string();
    const std::string bad = (dir.path() / "no/such/folder/x.png").string();
    const struct {
        std::string shot;
        int exitCode;
        std::string message;  // in the error output; empty: none expected
    } cases[] = {
        {good, 0, ""},
        {bad, 1, "cannot write the screenshot " + bad},
    };
    // The window run closes its GL context at exit and the driver unloads itself, leaving
    // allocations of a module that is gone: the leak checker cannot tell them from ours, so it is
    // off for these runs (the headless runs above keep it).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string oldAsan = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (oldAsan + ":detect_leaks=0").c_str(), 1);
    for (const auto& c : cases) {
        e2e::WriteText(dir.path() / "s.txt", "frames 2\nscreenshot " + c.shot + "\nquit\n");
        // SDL_VIDEODRIVER=offscreen: the window run without a display.
        const auto r = RunBrisko({"--data-dir", (dir.path() / "data").string(), "--script",
                                  (dir.path() / "s.txt").string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.message.empty()) {
            engine::Bitmap png;
            std::string error;
            EXPECT_TRUE(engine::ReadPng(good, png, &error)) << error;
        } else {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
    ::setenv("ASAN_OPTIONS", oldAsan.c_str(), 1);
}

}  // namespace
