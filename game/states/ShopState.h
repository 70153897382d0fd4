// The shop, held by the main menu, the win state or the lose state; its exit request closes it
// through its owner.
#pragma once

#include <memory>

#include "game/flow/GameState.h"

namespace GameStates {

class ShopState : public GameStateMachineCore::GameState<ShopState> {
public:
    explicit ShopState(GameStateMachineCore::BaseGameState& owner) : owner_(&owner) {}
    [[nodiscard]] GameStateMachineCore::BaseGameState& Owner() const { return *owner_; }
    void Enter() override;
    void Exit() override;
    // The shop screen's exit request.
    void OnExitShop() { owner_->ExitSubState(); }

    // A shop request of `owner`: closes its shop when one is open, else opens one.
    static void ToggleFor(GameStateMachineCore::BaseGameState& owner);

private:
    GameStateMachineCore::BaseGameState* owner_;  // the owner outlives its sub-state
    engine::ScopedSubscription<> exitRequest_;
};

}  // namespace GameStates
