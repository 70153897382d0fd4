/*
 * Turns finger and key events pushed between frames into state that holds still for a frame. Each
 * Push function reports to InputTap and then queues the event; BeginFrame clears the previous
 * frame's presses and releases, replays the queue in order and empties it. The getters read only
 * that result from the shared g_input, so an event stays unseen until the next BeginFrame.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/InputTap.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct QueuedEvent {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    Vector2 position{0, 0};
    std::string key;
};

struct InputState {
    std::vector<QueuedEvent> queue;
    bool fingerDown = false;
    bool fingerPresent = false;  // a touch exists this frame (including its Ended frame)
    Touch touch;
    bool downThisFrame = false;
    bool upThisFrame = false;
    Vector2 mouse{0, 0};
    // held lasts across frames; pressed and released cover only the current one.
    std::unordered_set<std::string> held, pressed, released;
};

Static<InputState> g_input;

}  // namespace

void Input::PushTouchDown(Vector2 p) {
    if (InputTap::Listening()) InputTap::Feed({TappedInput::Kind::TouchDown, p, {}});
    g_input->queue.push_back({QueuedEvent::Down, p, {}});
}
void Input::PushTouchMove(Vector2 p) {
    if (InputTap::Listening()) InputTap::Feed({TappedInput::Kind::TouchMove, p, {}});
    g_input->queue.push_back({QueuedEvent::Move, p, {}});
}
void Input::PushTouchUp() {
    if (InputTap::Listening()) InputTap::Feed({TappedInput::Kind::TouchUp, {}, {}});
    g_input->queue.push_back({QueuedEvent::Up, {}, {}});
}
// The Listening check spares a string copy when nobody listens. The queue stores its own copy
// because the view may not outlive the call.
void Input::PushKeyDown(std::string_view k) {
    if (InputTap::Listening()) InputTap::Feed({TappedInput::Kind::KeyDown, {}, std::string(k)});
    g_input->queue.push_back({QueuedEvent::KeyDown, {}, std::string(k)});
}
void Input::PushKeyUp(std::string_view k) {
    if (InputTap::Listening()) InputTap::Feed({TappedInput::Kind::KeyUp, {}, std::string(k)});
    g_input->queue.push_back({QueuedEvent::KeyUp, {}, std::string(k)});
}

bool Input::IsKeyName(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        // Accepts printable ASCII except the space, which goes by "space", and capitals, since
        // names are lower case: "a" and "5" pass, "A" does not.
        return c > ' ' && c < 0x7f && !(c >= 'A' && c <= 'Z');
    }
    static constexpr std::string_view kNamed[] = {
        "space", "escape", "return", "tab",      "backspace", "delete", "insert",
        "home",  "end",    "pageup", "pagedown", "left",      "right",  "up",
        "down",  "f1",     "f2",     "f3",       "f4",        "f5",     "f6",
        "f7",    "f8",     "f9",     "f10",      "f11",       "f12",    "keypad enter"};
    for (std::string_view name : kNamed) {
        if (key == name) return true;
    }
    return false;
}

void Input::BeginFrame() {
    auto& s = *g_input;
    s.downThisFrame = s.upThisFrame = false;
    s.pressed.clear();
    s.released.clear();
    // Runs before the queue is replayed, so a touch that ended last frame is dropped but a new
    // Down can bring it back at once.
    if (s.fingerPresent && !s.fingerDown) s.fingerPresent = false;  // the Ended frame is over
    if (s.fingerPresent) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {0, 0};
    }
    // A down and an up queued for the same frame both count: the touch begins and ends there.
    for (const auto& e : s.queue) {
        switch (e.kind) {
            case QueuedEvent::Down:
                s.fingerDown = s.fingerPresent = true;
                s.downThisFrame = true;
                s.touch = Touch{0, e.position, {0, 0}, TouchPhase::Began};
                s.mouse = e.position;
                break;
            case QueuedEvent::Move:
                // The mouse position follows moves even with no finger down; the touch does not.
                s.mouse = e.position;
                if (s.fingerDown) {
                    // Several moves in one frame add up: from x 10 to 13 to 18 gives 3 + 5 = 8.
                    // The delta must be taken before position is overwritten.
                    s.touch.deltaPosition += e.position - s.touch.position;
                    s.touch.position = e.position;
                    // Began outlasts moves in the same frame, so readers still see the touch
                    // start.
                    if (s.touch.phase != TouchPhase::Began) s.touch.phase = TouchPhase::Moved;
                }
                break;
            case QueuedEvent::Up:
                // An Up without a Down is ignored. After a Down in the same frame the phase reads
                // Ended, while downThisFrame and upThisFrame are both true.
                if (s.fingerDown) {
                    s.fingerDown = false;
                    s.upThisFrame = true;
                    s.touch.phase = TouchPhase::Ended;
                }
                break;
            case QueuedEvent::KeyDown:
                // Repeated KeyDown events for a held key fail to insert, so only the first counts
                // as pressed. A key pushed down and up within one frame lands in both pressed and
                // released but not in held.
                if (s.held.insert(e.key).second) s.pressed.insert(e.key);
                break;
            case QueuedEvent::KeyUp:
                if (s.held.erase(e.key) > 0) s.released.insert(e.key);
                break;
        }
    }
    s.queue.clear();
}

void Input::Reset() {
    *g_input = InputState{};
}

int Input::touchCount() {
    return g_input->fingerPresent ? 1 : 0;
}
Touch Input::GetTouch(int index) {
    // The touch keeps its last values after the finger has gone, so touchCount must tell whether
    // index 0 is current.
    return index == 0 ? g_input->touch : Touch{};
}
bool Input::GetMouseButton(int b) {
    return b == 0 && g_input->fingerDown;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && g_input->downThisFrame;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && g_input->upThisFrame;
}
Vector2 Input::mousePosition() {
    return g_input->mouse;
}
bool Input::GetKey(std::string_view k) {
    return g_input->held.contains(std::string(k));
}
bool Input::GetKeyDown(std::string_view k) {
    return g_input->pressed.contains(std::string(k));
}
bool Input::GetKeyUp(std::string_view k) {
    return g_input->released.contains(std::string(k));
}

}  // namespace engine
