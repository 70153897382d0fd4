// What the level's objects hear from the level flow above them: the gameplay state's and the
// end states' static events, and the facts of the level being played (its index, whether it is a
// boss or tutorial level). The states raise and set them; the level's components, which sit below
// the states, subscribe and read here (the end states are reached by type through the state
// base's per-type events, without including them). GameplayState exposes the same events under
// its own names.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"

class GameplayEvents {
public:
    // Raised when a boss level is entered (before the gameplay screen opens).
    static engine::Event<>& OnBossLevel() { return *onBossLevel_; }
    // Raised once per entered level, after the gameplay screen has opened.
    static engine::Event<>& OnGameplayStart() { return *onGameplayStart_; }
    // Raised when the level is decided, before its end state is entered.
    static engine::Event<>& OnGameplayEnd() { return *onGameplayEnd_; }
    // Raised once the win state, or the lose state, has been entered.
    static engine::Event<>& OnWin();
    static engine::Event<>& OnLose();
    // Raised when the win state is about to be left (to the next level, the menu or a replay).
    static engine::Event<>& OnWinExit();

    // Whether an entered gameplay state plays a boss level; set by that state.
    [[nodiscard]] static bool IsBossLevel() { return *isBossLevel_; }
    static void SetBossLevel(bool value) { isBossLevel_ = value; }

    // The saved current level index (0-based).
    [[nodiscard]] static int ActiveLevelIndex();
    // The first tutorialLevelsCount indices, unless a promotional capture is being recorded.
    [[nodiscard]] static bool IsTutorialLevel();

private:
    static inline engine::Static<engine::Event<>> onBossLevel_{};
    static inline engine::Static<engine::Event<>> onGameplayStart_{};
    static inline engine::Static<engine::Event<>> onGameplayEnd_{};
    static inline engine::Static<bool> isBossLevel_{false};
};
