// The bonus level against a countdown of `bonusLevelDuration` seconds: playing or paused below
// it, no death decides it, and it always ends in a win (without replay). Reaching it stores the
// level index as the played bonus, so each bonus index is played once.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/flow/GameState.h"
#include "game/toolkit/AutoCountdown.h"

namespace GameStates {

class BonusLevelState : public GameStateMachineCore::GameState<BonusLevelState> {
public:
    // Fails with a game error when the tunables' bonusLevelDuration is not above 0 (the
    // countdown would never end).
    BonusLevelState(GameStateMachineCore::StateCallback menu,
                    GameStateMachineCore::StateCallback next);

    void Enter() override;
    void Exit() override;
    void GoToPause();
    void GoToPlaying();
    void TimerDone();
    [[nodiscard]] const AutoCountdown& Timer() const { return *timer_; }

protected:
    GameStateMachineCore::StateCallback menu_;
    GameStateMachineCore::StateCallback next_;

private:
    void OnUpdate();

    std::unique_ptr<AutoCountdown> timer_;
    engine::ScopedSubscription<> update_;
    engine::ScopedSubscription<> timerDone_;
};

}  // namespace GameStates
