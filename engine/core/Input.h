// Input state of the current frame: one finger (a touch screen, or the mouse standing in for it)
// and keyboard keys. The platform layer or an automation script feeds events between frames;
// the engine turns them into per-frame state (began/moved/ended, key down/up this frame).
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};  // screen pixels, origin at the bottom left
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Feeding (platform layer, scripts). Events queue up and apply at the next frame start.
    static void PushTouchDown(Vector2 position);
    static void PushTouchMove(Vector2 position);
    static void PushTouchUp();
    static void PushKeyDown(std::string_view key);
    static void PushKeyUp(std::string_view key);

    // Reading (game code).
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Key names are lower case: "space", "escape", "a", "left"...
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // Whether `key` is a name the keyboard can produce: one lower-case letter, digit or
    // punctuation mark, or a named key ("space", "escape", "return", "left", "f1"...).
    [[nodiscard]] static bool IsKeyName(std::string_view key);

    // Engine side: applies the queued events for the frame that starts now.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
