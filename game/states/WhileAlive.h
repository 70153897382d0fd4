// A handler that calls `f` on a state while it lives: a state may be dropped while a screen event
// is being raised, and a weak reference keeps that from touching a freed state.
#pragma once

#include <functional>
#include <memory>

#include "game/flow/BaseGameState.h"

namespace GameStates {

template <class S, class F>
std::function<void()> WhileAlive(S& state, F f) {
    std::weak_ptr<GameStateMachineCore::BaseGameState> weak = state.weak_from_this();
    return [weak, f] {
        if (auto alive = weak.lock()) f(static_cast<S&>(*alive));
    };
}

}  // namespace GameStates
