// The game flow is one tree of game states. A state is a plain object (not a component) with
// enter and exit steps and at most one current sub-state; switching a sub-state exits the old
// one and enters the new one. States are created new on every entry (always through
// std::make_shared) and dropped after their exit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Statics.h"

namespace GameStateMachineCore {

class BaseGameState : public std::enable_shared_from_this<BaseGameState> {
public:
    virtual ~BaseGameState() = default;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void SwitchState(std::shared_ptr<BaseGameState> nState) = 0;
    virtual void ExitSubState() = 0;

    [[nodiscard]] virtual BaseGameState* CurrentState() const = 0;
    // "GameStates::GameplayState" and "GameplayState".
    [[nodiscard]] std::string FullName() const;
    [[nodiscard]] std::string ShortName() const;
    // The short name with what the state was created with that matters for inspection, for
    // example "GameplayState(boss)". Used by the automation's dump-states.
    [[nodiscard]] virtual std::string Describe() const { return ShortName(); }

    // Nothing raises it; kept for the states' loading views.
    static inline engine::Static<std::function<void(float)>> OnInstantiationProgress{};
};

using StateCallback = std::function<void()>;

// Runs a state's callback that may end the state (a resume, a next level, back to the menu): the
// callback as a rule switches the state's parent on, which drops the state and the callback
// stored in it. The state is kept alive and a copy of the callback runs, so neither is freed
// while it runs; an absent callback is skipped.
inline void InvokeKeepingAlive(BaseGameState& state, const StateCallback& callback) {
    const std::shared_ptr<BaseGameState> self = state.weak_from_this().lock();
    const StateCallback copy = callback;
    if (copy) copy();
}

}  // namespace GameStateMachineCore
