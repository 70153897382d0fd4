// The headless run: which limit ends it, the picture after its last frame, and a stop signal
// ending it after the frame in progress.
#include "engine/platform/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace {

using engine::LoopResult;

// Each row runs its own engine. The render event counts frames, so the poll and finished callbacks
// answer from the number of frames already drawn.
TEST(HeadlessLoop, EndsAtTheFirstLimitReached) {
    struct Case {
        const char* what;
        std::optional<long> frames;
        std::optional<double> seconds;
        int pollStopsAt;   // the frame before which the poll answers false; -1: never
        int finishedFrom;  // the frame from which the poll has nothing left; -1: never
        bool quitAt3;      // the engine is asked to quit during frame 3
        long expectedFrames;
    };
    // Two rows need working out. A limit of 0.1 s ends after 6 frames, which fits a step of 1/60 s
    // (6/60 = 0.1). A poll that is finished from frame 2 ends the run there only when neither
    // limit is set; with a limit of 7 frames the run still goes to 7.
    const Case cases[] = {
        {"frames", 5, std::nullopt, -1, -1, false, 5},
        {"seconds of game time", std::nullopt, 0.1, -1, -1, false, 6},
        {"the poll says stop", 50, std::nullopt, 4, -1, false, 4},
        {"the poll is finished and no limit is set", std::nullopt, std::nullopt, -1, 2, false, 2},
        {"a limit outlasts a finished poll", 7, std::nullopt, -1, 2, false, 7},
        {"the engine quits", 50, std::nullopt, -1, -1, true, 3},
        {"zero frames", 0, std::nullopt, -1, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        long frames = 0;
        engine.render.Subscribe([&] {
            ++frames;
            // The count goes up before Quit is called, so the frame that asks to quit is itself
            // counted and is the last one.
            if (c.quitAt3 && frames == 3) engine.Quit();
        });
        engine::HeadlessLoopOptions options;
        options.frames = c.frames;
        options.seconds = c.seconds;
        options.poll = [&] { return c.pollStopsAt < 0 || frames < c.pollStopsAt; };
        options.finished = [&] { return c.finishedFrom >= 0 && frames >= c.finishedFrom; };
        std::string error;
        // Limits, a refusing poll and a quitting engine all count as a normal end. Only a signal
        // gives Stopped, as the last test shows.
        EXPECT_EQ(engine::RunHeadlessLoop(engine, options, error), LoopResult::Done);
        EXPECT_EQ(frames, c.expectedFrames);
        EXPECT_TRUE(error.empty());
    }
}

TEST(HeadlessLoop, TakesTheFinalPictureOnceAndReportsWhenItCannot) {
    for (const bool writes : {true, false}) {
        SCOPED_TRACE(writes);
        engine::Engine engine;
        engine::HeadlessLoopOptions options;
        options.frames = 2;
        options.finalScreenshot = "/tmp/shot.png";
        int taken = 0;
        // This callback writes no file. It fills in the reason only when it fails, and the loop
        // must append that reason to its own message after the path.
        options.takeScreenshot = [&](const std::string& path, std::string& why) {
            ++taken;
            EXPECT_EQ(path, "/tmp/shot.png");
            if (!writes) why = "disk full";
            return writes;
        };
        std::string error;
        const LoopResult result = engine::RunHeadlessLoop(engine, options, error);
        EXPECT_EQ(taken, 1);
        if (writes) {
            EXPECT_EQ(result, LoopResult::Done);
        } else {
            EXPECT_EQ(result, LoopResult::ScreenshotFailed);
            EXPECT_EQ(error, "cannot write the screenshot /tmp/shot.png: disk full");
        }
    }
}

// raise runs the handler before it returns, so the stop arrives in the middle of frame 3. The
// second pass also has to reach frame 3, so the stop left by the first signal must not carry over
// into a new run.
TEST(HeadlessLoop, AStopSignalEndsTheRunAfterTheFrameInProgress) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::Engine engine;
        long frames = 0;
        engine.render.Subscribe([&] {
            if (++frames == 3) std::raise(signal);
        });
        engine::HeadlessLoopOptions options;
        options.frames = 100;
        int pictures = 0;
        options.finalScreenshot = "/tmp/never.png";
        // The callback would report success, so the counter is what proves that a stopped run
        // skips its final picture.
        options.takeScreenshot = [&](const std::string&, std::string&) { return ++pictures > 0; };
        std::string error;
        EXPECT_EQ(engine::RunHeadlessLoop(engine, options, error), LoopResult::Stopped);
        EXPECT_EQ(frames, 3);
        EXPECT_EQ(engine::StopSignal(), signal);
        EXPECT_EQ(pictures, 0);
    }
    // The handlers stay: the test process was not ended by the signals.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
