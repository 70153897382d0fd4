// What the level benches do to a running level: keep every character alive, so that the timed
// frames keep the whole field in play, and tap once a second, so that the user's character
// passes too.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/Killable.h"

namespace benchsupport {

inline constexpr float kFrame = 1.0f / 60;

inline void MakeEveryoneInvulnerable() {
    for (BallHolder* h : BallHolder::Active()) {
        if (Killable* k = h->killable.Get()) k->isInvulnerable = true;
    }
}

// Runs `frames` frames with a quick tap every second of frames, counting them in `frameCount`.
inline void Play(engine::Engine& engine, int frames, int& frameCount) {
    for (int i = 0; i < frames; ++i, ++frameCount) {
        if (frameCount % 60 == 0) {
            engine::Input::PushTouchDown({270, 300});
            engine::Input::PushTouchUp();
        }
        engine.Step(kFrame);
    }
}

}  // namespace benchsupport
