// Platform services the game sees: window focus, the system web browser. Backed by SDL in the
// window run and inert in headless runs.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"

namespace engine {

class Platform {
public:
    // Raised with false when the window loses focus and true when it gets it back.
    static Event<bool>& OnFocusChanged() { return *focusChanged_; }

    // Opens a web address with xdg-open, started without a shell, so the text cannot run
    // commands. Only http and https addresses are opened; returns false otherwise.
    static bool OpenURL(const std::string& url);

private:
    static inline Static<Event<bool>> focusChanged_{};
};

}  // namespace engine
