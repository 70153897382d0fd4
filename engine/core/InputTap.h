// Everything that reaches the game from outside between frames, as one ordered stream: the
// finger and the keys fed to Input, buttons pressed by their scene path (automation) and text
// typed into the focused field. One listener may hear it (the run's recorder); the game never
// does. Focus changes are the platform's own event (Platform::OnFocusChanged) and are heard there.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {

struct TappedInput {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Click, Text, Backspace };
    Kind kind = Kind::TouchDown;
    Vector2 position{0, 0};  // a touch's, in screen pixels
    std::string text;        // a key's name, a button's path or the typed text
};

class InputTap {
public:
    using Listener = std::function<void(const TappedInput&)>;
    // The one listener; an empty one stops listening. Reset with the engine's statics.
    static void Listen(Listener listener);
    [[nodiscard]] static bool Listening();
    // Called by each feeder as the input arrives, before it takes effect.
    static void Feed(const TappedInput& input);
};

}  // namespace engine
