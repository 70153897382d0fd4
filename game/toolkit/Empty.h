// A component with no fields: the routine host of owners that are not components themselves
// (game states, time control, the sound service).
#pragma once

#include <functional>

#include "engine/core/Component.h"

class Empty : public engine::Component {
public:
    // Calls `postAction` once after `waitTime` seconds of real time, on this host.
    void WaitAndExecute(float waitTime, std::function<void()> postAction);
};
