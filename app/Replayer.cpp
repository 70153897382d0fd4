/*
 * Turns a recording back into a running game. PrepareReplay rewrites the options and the data
 * folder to the recorded start; the Replayer built from its result then works frame by frame. Poll
 * hands the engine the inputs due by the current frame count, and FrameTime supplies the step.
 * Both use the stored frame time and screen size, which Poll updates from the recording, so Poll
 * has to run before FrameTime for a change to count in the same frame.
 */
#include "app/Replayer.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Platform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/WidgetAutomation.h"

namespace app {

Recording PrepareReplay(Options& o, const std::filesystem::path& content) {
    Recording recording = LoadRecording(*o.replay);
    // Compared before any option or folder is changed, so a mismatch leaves both as they were.
    const std::string differs = ContentDifference(recording.content, HashContent(content));
    if (!differs.empty()) {
        throw std::runtime_error(o.replay->string() + " was recorded on other content than " +
                                 content.string() + ": " + differs);
    }
    o.seed = recording.seed;
    o.frameDt = recording.frameTime;
    o.windowWidth = recording.screenWidth;
    o.windowHeight = recording.screenHeight;
    // The recording's length is the upper limit, and a shorter --frames still holds. With 600
    // recorded frames, asking for 1000 gives 600 and asking for 200 gives 200.
    if (!o.frames || *o.frames > recording.frames) o.frames = recording.frames;
    std::error_code ec;
    if (o.dataDir) {
        // A folder that does not exist yet passes. With an error code given, is_empty() returns
        // false on failure, so a folder that cannot be listed is refused like a full one.
        if (std::filesystem::exists(*o.dataDir, ec) && !std::filesystem::is_empty(*o.dataDir, ec)) {
            throw UsageError(
                "brisko: --replay needs an empty --data-dir (the recorded run's "
                "save and preferences go there); " +
                o.dataDir->string() + " holds files");
        }
    } else {
        // Never the player's own folder: a replay would write over their game.
        std::string folder =
            (std::filesystem::temp_directory_path() / "brisko-replay-XXXXXX").string();
        // mkdtemp fills in the X's in place, so `folder` holds the real name afterwards.
        if (!::mkdtemp(folder.data())) {
            throw std::runtime_error("cannot make a data folder for the replay (" +
                                     std::string(std::strerror(errno)) + ")");
        }
        o.dataDir = folder;
        std::cout << "replay: data folder " << folder << '\n';
    }
    WriteDataFolder(*o.dataDir, recording.dataFolder);
    return recording;
}

// recording_ is declared first in the class and so initialised first; the later members read from
// it because the parameter has been moved from by then.
Replayer::Replayer(Recording recording, std::string fileName)
    : recording_(std::move(recording)),
      fileName_(std::move(fileName)),
      frameTime_(static_cast<float>(recording_.frameTime)),
      screen_(static_cast<float>(recording_.screenWidth),
              static_cast<float>(recording_.screenHeight)) {}

bool Replayer::Poll() {
    using Kind = RecordedInput::Kind;
    const long frame = engine::Engine::Current().time().frameCount;
    const auto& inputs = recording_.inputs;
    // The scan stops at the first later frame, so it relies on the inputs being in frame order:
    // with frames 3, 3, 5 and the count at 3, `end` becomes 2 and the last input waits.
    std::size_t end = next_;
    while (end < inputs.size() && inputs[end].frame <= frame) ++end;
    // The run's settings first: the recorder notes them after the frame's inputs, which met them.
    for (std::size_t i = next_; i < end; ++i) {
        if (inputs[i].kind == Kind::FrameTime) frameTime_ = inputs[i].seconds;
        if (inputs[i].kind == Kind::Screen) screen_ = {inputs[i].x, inputs[i].y};
    }
    // The size is put right before the touches below are pushed.
    const engine::Vector2 now = engine::Canvas::ScreenSize();
    if (now.x != screen_.x || now.y != screen_.y) engine::Canvas::SetScreenSize(screen_);
    for (; next_ < end; ++next_) {
        const RecordedInput& in = inputs[next_];
        switch (in.kind) {
            case Kind::TouchDown:
                engine::Input::PushTouchDown({in.x, in.y});
                break;
            case Kind::TouchMove:
                engine::Input::PushTouchMove({in.x, in.y});
                break;
            case Kind::TouchUp:
                engine::Input::PushTouchUp();
                break;
            case Kind::KeyDown:
                engine::Input::PushKeyDown(in.text);
                break;
            case Kind::KeyUp:
                engine::Input::PushKeyUp(in.text);
                break;
            case Kind::Click: {
                std::string why;
                if (!engine::ClickButtonAt(in.text, why)) {
                    throw ReplayDrift(fileName_ + ": frame " + std::to_string(in.frame) +
                                      ": the recorded press of " + in.text + " cannot be made (" +
                                      why +
                                      "): the game went another way than when it was recorded");
                }
                break;
            }
            case Kind::Text:
                engine::InputField::SubmitText(in.text);
                break;
            case Kind::Backspace:
                engine::InputField::SubmitBackspace();
                break;
            case Kind::FocusLost:
            case Kind::FocusGained:
                engine::Platform::OnFocusChanged().Invoke(in.kind == Kind::FocusGained);
                break;
            // The first loop has applied these already; here they are only stepped over.
            case Kind::FrameTime:
            case Kind::Screen:
                break;
        }
    }
    return true;
}

float Replayer::FrameTime(float) {
    // A window run draws between frames, which sets the screen to its drawable's size.
    const engine::Vector2 now = engine::Canvas::ScreenSize();
    if (now.x != screen_.x || now.y != screen_.y) engine::Canvas::SetScreenSize(screen_);
    return frameTime_;
}

}  // namespace app
