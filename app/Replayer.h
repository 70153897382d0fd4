// --replay: feeds a recording's inputs to the game at the frames they came, steps each frame
// with the recorded frame time and keeps the interface's screen at the recorded size. The run's
// seed, frame time, screen and data folder come from the recording (main sets them up); the
// window's own input is left out. A recorded button press that cannot be pressed now means the
// game went another way than when it was recorded: that stops the replay (ReplayDrift).
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "engine/math/Math.h"

namespace app {

class ReplayDrift : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --replay FILE (o.replay): loads the recording and checks it against the content under `content`
// (a std::runtime_error naming the files that differ); makes `o` the recorded run's settings and
// its data folder (an empty --data-dir or a new one in the temp folder, printed) the recorded
// start. A damaged recording is a RecordingError, a data folder that holds files a UsageError.
Recording PrepareReplay(Options& o, const std::filesystem::path& content);

class Replayer {
public:
    Replayer(Recording recording, std::string fileName);

    // Before each frame: feeds the inputs recorded before it. Always true: the run's frame limit
    // (Frames()) ends it.
    bool Poll();
    // The seconds to step the next frame with (the recorded ones, whatever was measured).
    float FrameTime(float measured);
    [[nodiscard]] long Frames() const { return recording_.frames; }
    [[nodiscard]] const Recording& recording() const { return recording_; }

private:
    Recording recording_;
    std::string fileName_;
    std::size_t next_ = 0;
    float frameTime_;
    engine::Vector2 screen_;
};

}  // namespace app
