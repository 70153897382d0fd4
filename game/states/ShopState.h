// The shop, held by the main menu, the win state or the lose state; its exit request closes it
// through its owner.
#pragma once

#include <memory>

#include "game/flow/GameState.h"

namespace GameStates {

class ShopState : public GameStateMachineCore::GameState<ShopState> {
public:
    explicit ShopState(GameStateMachineCore::BaseGameState& owner) : _owner(&owner) {}
    [[nodiscard]] GameStateMachineCore::BaseGameState& Owner() const { return *_owner; }
    void Enter() override;
    void Exit() override;
    // The shop screen's exit request.
    void OnExitShop() { _owner->ExitSubState(); }

    // A shop request of `owner`: closes its shop when one is open, else opens one.
    static void ToggleFor(GameStateMachineCore::BaseGameState& owner);

private:
    GameStateMachineCore::BaseGameState* _owner;  // the owner outlives its sub-state
    engine::ScopedSubscription<> _exitRequest;
};

}  // namespace GameStates
