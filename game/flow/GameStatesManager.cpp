/*
 * Keeps the state stack and the separately stored current state in step: Push and Pop each update
 * both, so Current and UpperState give the same answer.
 */
#include "game/flow/GameStatesManager.h"

namespace GameStateMachineCore {

void GameStatesManager::Push(std::shared_ptr<BaseGameState> state) {
    statesStack_->push_back(state);
    Current_ = std::move(state);
}

std::shared_ptr<BaseGameState> GameStatesManager::Pop() {
    auto& stack = *statesStack_;
    if (stack.empty()) throw engine::GameError("GameStatesManager: Pop on an empty stack");
    // Moved out before the slot is removed, so the returned pointer still owns the state.
    auto top = std::move(stack.back());
    stack.pop_back();
    Current_ = stack.empty() ? nullptr : stack.back();
    return top;
}

BaseGameState* GameStatesManager::UpperState() {
    return statesStack_->empty() ? nullptr : statesStack_->back().get();
}

std::vector<BaseGameState*> GameStatesManager::ActiveStates() {
    std::vector<BaseGameState*> out;
    for (auto it = statesStack_->rbegin(); it != statesStack_->rend(); ++it)
        out.push_back(it->get());
    return out;
}

}  // namespace GameStateMachineCore
