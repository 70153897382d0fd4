// A first start opens the tutorial's message half a second into the first level and holds game
// time until the player closes it. Tests of the level itself close it as its button does.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/canvas/Tutorial.h"

// Steps frames until the message is open (at most `seconds`), then closes it; false when it
// never opened.
inline bool DismissTutorialMessage(engine::Engine& engine, float seconds = 2) {
    using UI::Canvas::Tutorial;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (Tutorial::Instance() && Tutorial::Instance()->MessageOpen()) {
            return Tutorial::Instance()->DismissMessage();
        }
        engine.Step(1.0f / 60);
    }
    return false;
}
