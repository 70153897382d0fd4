// The stack of active game states (top = the state entered last) and whether the root state
// starts by itself after the first scene has loaded.
#pragma once

#include <memory>
#include <vector>

#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/flow/BaseGameState.h"

namespace engine {
class Transform;
}

namespace GameStateMachineCore {

class GameStatesManager : public RuntimeScriptableSingleton<GameStatesManager> {
public:
    bool autoInitialize = true;

    static void Push(std::shared_ptr<BaseGameState> state);
    // Pops the top (which must exist) and returns it; Current becomes the new top or null.
    static std::shared_ptr<BaseGameState> Pop();

    // The state most recently pushed, or after a pop the new top (null when empty).
    [[nodiscard]] static BaseGameState* Current() { return Current_->get(); }
    [[nodiscard]] static BaseGameState* UpperState();
    // The stack, top first.
    [[nodiscard]] static std::vector<BaseGameState*> ActiveStates();
    [[nodiscard]] static bool AutoInitialize() { return Instance().autoInitialize; }

    void Fields(engine::FieldVisitor& v) override {
        RuntimeScriptableSingleton::Fields(v);
        v.Field("autoInitialize", autoInitialize);
    }

private:
    static inline engine::Static<std::vector<std::shared_ptr<BaseGameState>>> statesStack_{};
    static inline engine::Static<std::shared_ptr<BaseGameState>> Current_{};
};

}  // namespace GameStateMachineCore
