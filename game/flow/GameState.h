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
    [[nodiscard]] static T* Instance() { return *_instance; }

    static engine::Event<>& OnPreEnter() { return *_onPreEnter; }
    static engine::Event<>& OnPostEnter() { return *_onPostEnter; }
    static engine::Event<>& OnPreExit() { return *_onPreExit; }
    static engine::Event<>& OnPostExit() { return *_onPostExit; }

    [[nodiscard]] BaseGameState* CurrentState() const override { return _currentState.get(); }

    // The host of this state type's routines: an object named "<T> Proxy" with an Empty.
    static Empty& Proxy() {
        if (!*_proxy) {
            auto& object =
                engine::GameObject::Create(std::string(engine::ShortTypeName<T>()) + " Proxy");
            _proxy = engine::Ref<Empty>(&object.AddComponent<Empty>());
        }
        return **_proxy;
    }

    void Enter() override {
        if (_currentState.get() == this) throw engine::GameError("Recursive State");
        _onPreEnter->Invoke();
        _instance = static_cast<T*>(this);
        GameStatesManager::Push(shared_from_this());
        _onPostEnter->Invoke();
    }

    void Exit() override {
        if (_currentState.get() == this) throw engine::GameError("Recursive State");
        _instance = nullptr;
        _onPreExit->Invoke();
        GameStatesManager::Pop();
        // The parent pops before its sub-state exits; the sub-state stays referenced.
        if (_currentState) _currentState->Exit();
        _onPostExit->Invoke();
    }

    void SwitchState(std::shared_ptr<BaseGameState> nState) override {
        if (!nState) throw engine::GameError("SwitchState needs a state (" + FullName() + ")");
        engine::Log::Info("> <color=teal> " + FullName() + ": </color> <Color=brown> " +
                          (_currentState ? _currentState->ShortName() : std::string()) +
                          " </color> => <Color=green> " + nState->ShortName() + " </color>");
        if (_currentState && _currentState.get() != this) _currentState->Exit();
        _currentState = std::move(nState);
        // Keep the new state alive for its Enter even if a nested switch replaces it.
        const auto entering = _currentState;
        entering->Enter();
    }

    void ExitSubState() override {
        engine::Log::Info("ExitSubState: <color=red> " + FullName() + " </color>");
        if (!_currentState)
            throw engine::GameError("ExitSubState without a sub-state (" + FullName() + ")");
        const auto leaving = _currentState;  // alive through its Exit
        leaving->Exit();
        _currentState = nullptr;
    }

protected:
    std::shared_ptr<BaseGameState> _currentState;

private:
    static inline engine::Static<T*> _instance{nullptr};
    static inline engine::Static<engine::Event<>> _onPreEnter{};
    static inline engine::Static<engine::Event<>> _onPostEnter{};
    static inline engine::Static<engine::Event<>> _onPreExit{};
    static inline engine::Static<engine::Event<>> _onPostExit{};
    static inline engine::Static<engine::Ref<Empty>> _proxy{};
};

}  // namespace GameStateMachineCore
