// A minimal state-machine kit beside the game-state tree, for components that want a handful of
// states of their own. The flow does not use it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    [[nodiscard]] virtual IState* CurrentState() const = 0;
    virtual void SwitchState(std::shared_ptr<IState> nState) = 0;
};

namespace detail {
inline std::string StateKitName(const IState* s) {
    return s ? engine::FullTypeName(typeid(*s)) : "";
}

// Logs the switch, exits the old state, stores the new one and enters it when it is not null.
inline void StateKitSwitch(std::shared_ptr<IState>& current, std::shared_ptr<IState> next) {
    engine::Log::Info("<color=green> " + StateKitName(current.get()) + ">>>" +
                      StateKitName(next.get()) + "  </color>");
    if (current) current->Exit();
    current = std::move(next);
    if (current) {
        const auto entering = current;
        entering->Enter();
    }
}
}  // namespace detail

template <class TOwner>
class MonoStateMachine : public engine::Component, public IStateMachine {
public:
    [[nodiscard]] IState* CurrentState() const override { return currentState_.get(); }
    void SwitchState(std::shared_ptr<IState> nState) override {
        detail::StateKitSwitch(currentState_, std::move(nState));
    }

protected:
    std::shared_ptr<IState> currentState_;
};

template <class TOwner>
class MonoState : public IState, public IStateMachine {
public:
    explicit MonoState(TOwner* owner = nullptr) : Owner(owner) {}
    TOwner* Owner;
    void Enter() override {}
    void Exit() override {}
    [[nodiscard]] IState* CurrentState() const override { return currentState_.get(); }
    void SwitchState(std::shared_ptr<IState> nState) override {
        detail::StateKitSwitch(currentState_, std::move(nState));
    }

protected:
    std::shared_ptr<IState> currentState_;
};
