// What the level benches do to a running level: keep every character alive, so that the timed
// frames keep the whole field in play, and tap once a second, so that the user's character
// passes too.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/saving/GameDataManager.h"
#include "game/states/GameplayState.h"
#include "game/states/MainGameState.h"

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

// Steps until the first start's level is in play (up to 20 s of frames).
inline void WaitForFirstLevel(engine::Engine& engine) {
    for (int i = 0; i < 1200 && !GameStates::GameplayState::Instance(); ++i) engine.Step(kFrame);
}

// From the first level, moves the saved level on to index 2 (neither a tutorial nor a boss
// level) and plays it; whether it is in play within 20 s of frames.
inline bool EnterLevelTwo(engine::Engine& engine) {
    GameDataManager::AdvanceLevel();
    GameDataManager::AdvanceLevel();
    const auto* first = GameStates::GameplayState::Instance();
    GameStates::MainGameState::Instance()->GoToGameplay(true);
    const auto entered = [first] {
        const auto* now = GameStates::GameplayState::Instance();
        return now && now != first && GameStates::GameplayState::ActiveLevelIndex() == 2;
    };
    for (int i = 0; i < 1200 && !entered(); ++i) engine.Step(kFrame);
    return entered();
}

// The level's opening, before anything is timed: the screen transition ends, every character is
// kept alive, the ball comes out and the monster chases, then two seconds of play.
inline void RunOpening(engine::Engine& engine, int& frameCount) {
    engine.StepFrames(90, kFrame);
    MakeEveryoneInvulnerable();
    for (int i = 0; i < 900; ++i) {
        Play(engine, 1, frameCount);
        const Monster* m = Monster::Instance();
        if (m && m->IsChasing()) break;
    }
    Play(engine, 120, frameCount);
}

}  // namespace benchsupport
