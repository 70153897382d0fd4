// --record: writes a run as it goes (Recording.h has the format). It hears every input through
// the engine's input tap and the platform's focus event, whatever fed it (a script, the autoplay
// bot, a real window), and the frame time and screen size before each frame. Lines are flushed
// once a frame, so a run that is killed leaves all but its last frame on disk.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "app/Recording.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace engine {
struct RunConfig;
struct TappedInput;
}  // namespace engine

namespace app {

class Recorder {
public:
    // Opens `file` and writes the header. `dataFolder` is the data folder's files as the run
    // found them, read before the engine started. Throws std::runtime_error when the file cannot
    // be written. Make it after the engine, which clears the input tap when it starts.
    Recorder(const std::filesystem::path& file, const engine::RunConfig& config,
             ContentHash content, std::map<std::string, std::string> dataFolder);
    // A run that unwound before End() (an error) ends "error" at the frame it had reached.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Called with the seconds the next frame is about to be stepped with; returns them. Notes a
    // change of frame time or screen size and flushes the frame's lines.
    float FrameTime(float seconds);
    // Writes the end line: the frames run and how the run ended ("done" or "stopped").
    void End(std::string_view how);

private:
    void Tapped(const engine::TappedInput& input);
    void Write(RecordedInput input);

    std::filesystem::path file_;
    std::ofstream out_;
    float frameTime_;
    engine::Vector2 screen_{0, 0};
    bool ended_ = false;
    engine::ScopedSubscription<bool> focus_;
};

}  // namespace app
