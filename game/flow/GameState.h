// The base steps of every concrete state: per-type Instance and the four per-type static events
// (OnPreEnter, OnPostEnter, OnPreExit, OnPostExit), the stack bookkeeping, sub-state switching
// with its log line, and a routine host (Proxy) created on first use.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/TypeName.h"
#include "game/flow/BaseGameState.h"
#include "game/flow/GameStatesManager.h"
#include "game/toolkit/Empty.h"

namespace GameStateMachineCore {

template <class T>
class GameState : public BaseGameState {
public:
    // The entered instance of T, from its base enter step to its base exit step.
    [[nodiscard]] static T* Instance() { return *instance_; }

    static engine::Event<>& OnPreEnter() { return *onPreEnter_; }
    static engine::Event<>& OnPostEnter() { return *onPostEnter_; }
    static engine::Event<>& OnPreExit() { return *onPreExit_; }
    static engine::Event<>& OnPostExit() { return *onPostExit_; }

    [[nodiscard]] BaseGameState* CurrentState() const override { return currentState_.get(); }

    // The host of this state type's routines: an object named "<T> Proxy" with an Empty.
    static Empty& Proxy() {
        if (!*proxy_) {
            auto& object =
                engine::GameObject::Create(std::string(engine::ShortTypeName<T>()) + " Proxy");
            proxy_ = engine::Ref<Empty>(&object.AddComponent<Empty>());
        }
        return **proxy_;
    }

    void Enter() override {
        if (currentState_.get() == this) throw engine::GameError("Recursive State");
        onPreEnter_->Invoke();
        instance_ = static_cast<T*>(this);
        GameStatesManager::Push(shared_from_this());
        onPostEnter_->Invoke();
    }

    void Exit() override {
        if (currentState_.get() == this) throw engine::GameError("Recursive State");
        instance_ = nullptr;
        onPreExit_->Invoke();
        GameStatesManager::Pop();
        // The parent pops before its sub-state exits; the sub-state stays referenced.
        if (currentState_) currentState_->Exit();
        onPostExit_->Invoke();
    }

    void SwitchState(std::shared_ptr<BaseGameState> nState) override {
        if (!nState) throw engine::GameError("SwitchState needs a state (" + FullName() + ")");
        engine::Log::Info("> <color=teal> " + FullName() + ": </color> <Color=brown> " +
                          (currentState_ ? currentState_->ShortName() : std::string()) +
                          " </color> => <Color=green> " + nState->ShortName() + " </color>");
        if (currentState_ && currentState_.get() != this) currentState_->Exit();
        currentState_ = std::move(nState);
        // Keep the new state alive for its Enter even if a nested switch replaces it.
        const auto entering = currentState_;
        entering->Enter();
    }

    void ExitSubState() override {
        engine::Log::Info("ExitSubState: <color=red> " + FullName() + " </color>");
        if (!currentState_)
            throw engine::GameError("ExitSubState without a sub-state (" + FullName() + ")");
        const auto leaving = currentState_;  // alive through its Exit
        leaving->Exit();
        currentState_ = nullptr;
    }

protected:
    std::shared_ptr<BaseGameState> currentState_;

private:
    static inline engine::Static<T*> instance_{nullptr};
    static inline engine::Static<engine::Event<>> onPreEnter_{};
    static inline engine::Static<engine::Event<>> onPostEnter_{};
    static inline engine::Static<engine::Event<>> onPreExit_{};
    static inline engine::Static<engine::Event<>> onPostExit_{};
    static inline engine::Static<engine::Ref<Empty>> proxy_{};
};

}  // namespace GameStateMachineCore
