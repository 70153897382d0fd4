// A level being played: playing or paused below it, then a win or a lose state. Entering it wires
// the level to the flow (screen, camera, joystick, deaths); the first joystick move runs the
// opening sequence (portal, ball, monster); every death is weighed to decide the level.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/flow/GameState.h"
#include "game/states/MainGameState.h"
#include "game/toolkit/CoreExtentions.h"

class Killable;

namespace GameStates {

class GameplayState : public GameStateMachineCore::GameState<GameplayState> {
public:
    GameplayState(MainGameState& mainGameState, bool isBossLevel)
        : mainGameState_(&mainGameState), isBossLevel_(isBossLevel) {}

    static engine::Event<>& OnGameplayStart();
    static engine::Event<>& OnGameplayEnd();
    static engine::Event<>& OnBossLevel();
    [[nodiscard]] static int ActiveLevelIndex();
    [[nodiscard]] static bool IsLoopLevel();
    [[nodiscard]] static bool IsTutorialLevel();
    // An entered gameplay state plays a boss level.
    [[nodiscard]] static bool IsBossLevelNow();

    void Enter() override;
    void Exit() override;
    void GoToPause();
    void GoToPlaying();
    void GoToWin();
    void GoToLose();
    // The end states' callbacks.
    void Restart();
    void LoadNextLevel();
    void Skip();
    void BackToMainMenu();

    [[nodiscard]] bool IsBossLevel() const { return isBossLevel_; }
    [[nodiscard]] bool IsOpeningRunning() const { return startRoutine_.IsRunning(); }
    [[nodiscard]] std::string Describe() const override {
        return isBossLevel_ ? ShortName() + "(boss)" : ShortName();
    }
    [[nodiscard]] MainGameState& Main() const { return *mainGameState_; }

private:
    void OnJoystickMove(engine::Vector3 direction);
    engine::Routine OpeningSequence();
    void OnAnyDead(Killable* killable);
    void AutoWin();
    void GameplayEnd();
    void StopOpening();

    MainGameState* mainGameState_;
    bool isBossLevel_;
    RoutineSlot startRoutine_;
    bool decided_ = false;
    bool userShot_ = false;
    engine::ScopedSubscription<Killable*> anyDead_;
    engine::ScopedSubscription<> update_;
    engine::ScopedSubscription<engine::Vector3> joystickMove_;
    engine::ScopedSubscription<> shotWait_;
};

}  // namespace GameStates
