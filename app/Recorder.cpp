/*
 * Turns a running game into recording lines. The constructor writes the header and then subscribes
 * to the input tap and the focus event; their callbacks and FrameTime build a RecordedInput and
 * pass it to Write, which stamps the frame and appends the line. FrameTime is to be called before
 * each frame, and its flush puts the collected lines on disk. End closes the recording once, after
 * which Write drops whatever still arrives.
 */
#include "app/Recorder.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/InputTap.h"
#include "engine/core/RunConfig.h"
#include "engine/platform/Platform.h"
#include "engine/widgets/Canvas.h"

namespace app {

namespace {

// Zero when no engine is current, so a line can still be written then.
long FramesRun() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().time().frameCount : 0;
}

RecordedInput::Kind KindOf(engine::TappedInput::Kind kind) {
    using T = engine::TappedInput::Kind;
    using K = RecordedInput::Kind;
    switch (kind) {
        case T::TouchDown:
            return K::TouchDown;
        case T::TouchMove:
            return K::TouchMove;
        case T::TouchUp:
            return K::TouchUp;
        case T::KeyDown:
            return K::KeyDown;
        case T::KeyUp:
            return K::KeyUp;
        case T::Click:
            return K::Click;
        case T::Text:
            return K::Text;
        case T::Backspace:
            return K::Backspace;
    }
    // Reached only by a value outside the cases above; it gives the function a result on that path
    // too.
    return K::TouchUp;
}

}  // namespace

// frameTime_ starts from the header's value as a float, so a run that keeps its configured step
// writes no frame-time line.
Recorder::Recorder(const std::filesystem::path& file, const engine::RunConfig& config,
                   ContentHash content, std::map<std::string, std::string> dataFolder)
    : file_(file), frameTime_(static_cast<float>(config.frameTime)) {
    Recording header;
    header.seed = config.seed;
    header.frameTime = config.frameTime;
    header.screenWidth = config.screenWidth;
    header.screenHeight = config.screenHeight;
    header.headless = config.headless;
    header.content = std::move(content);
    header.dataFolder = std::move(dataFolder);
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("--record " + file.string() + ": cannot write the file");
    // It holds the save file as the run found it: for this user only, as the save is.
    std::error_code ec;
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    out_ << RecordingHeaderLine(header) << '\n';
    out_.flush();
    // The flush before this test pushes the header out of the stream's buffer, so a failed write
    // shows up here, before any listener is installed.
    if (!out_) throw std::runtime_error("--record " + file.string() + ": cannot write the file");
    // The listener holds `this`, which is why the recorder cannot be copied and why its destructor
    // takes the listener out again.
    engine::InputTap::Listen([this](const engine::TappedInput& input) { Tapped(input); });
    focus_ = engine::ScopedSubscription<bool>(engine::Platform::OnFocusChanged(), [this](bool on) {
        RecordedInput input;
        input.kind = on ? RecordedInput::Kind::FocusGained : RecordedInput::Kind::FocusLost;
        Write(std::move(input));
    });
}

Recorder::~Recorder() {
    if (!ended_) End("error");
    // An empty listener replaces the one that points at this object, so no later input calls into
    // a destroyed recorder.
    engine::InputTap::Listen({});
}

void Recorder::Tapped(const engine::TappedInput& input) {
    RecordedInput recorded;
    recorded.kind = KindOf(input.kind);
    recorded.x = input.position.x;
    recorded.y = input.position.y;
    recorded.text = input.text;
    Write(std::move(recorded));
}

// The frame is stamped here, whatever the caller set: an input arriving after 12 frames have run
// gets frame 12.
void Recorder::Write(RecordedInput input) {
    if (ended_) return;
    input.frame = FramesRun();
    out_ << RecordedInputLine(input) << '\n';
}

float Recorder::FrameTime(float seconds) {
    // An exact comparison is enough: an unchanged step arrives as the same float, and any other
    // value must be recorded to replay the same.
    if (seconds != frameTime_) {
        frameTime_ = seconds;
        RecordedInput input;
        input.kind = RecordedInput::Kind::FrameTime;
        input.seconds = seconds;
        Write(std::move(input));
    }
    // The interface's screen as the frame's inputs met it (a window sets it from its drawable).
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    // screen_ starts at 0 by 0, so the first call records the real screen size even if it never
    // changes afterwards.
    if (screen.x != screen_.x || screen.y != screen_.y) {
        screen_ = screen;
        RecordedInput input;
        input.kind = RecordedInput::Kind::Screen;
        input.x = screen.x;
        input.y = screen.y;
        Write(std::move(input));
    }
    out_.flush();
    return seconds;
}

void Recorder::End(std::string_view how) {
    if (ended_) return;
    // Set first, so that a second call, or the destructor's, adds no other end line.
    ended_ = true;
    focus_.Reset();
    out_ << RecordingEndLine(FramesRun(), how) << '\n';
    out_.flush();
}

}  // namespace app
