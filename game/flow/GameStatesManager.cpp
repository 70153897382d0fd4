/*
 * Keeps the stack of entered states and a separate Current_ pointer, which Push and Pop update
 * together so that it matches the top. Both share ownership, so a state stays alive while it is on
 * the stack.
 */
#include "game/flow/GameStatesManager.h"

namespace GameStateMachineCore {

void GameStatesManager::Push(std::shared_ptr<BaseGameState> state) {
    StatesStack->push_back(state);
    Current_ = std::move(state);
}

std::shared_ptr<BaseGameState> GameStatesManager::Pop() {
    auto& stack = *StatesStack;
    if (stack.empty()) throw engine::GameError("GameStatesManager: Pop on an empty stack");
    // The top is moved out before its slot is removed, so the caller receives ownership.
    auto top = std::move(stack.back());
    stack.pop_back();
    Current_ = stack.empty() ? nullptr : stack.back();
    return top;
}

BaseGameState* GameStatesManager::UpperState() {
    return StatesStack->empty() ? nullptr : StatesStack->back().get();
}

std::vector<BaseGameState*> GameStatesManager::ActiveStates() {
    std::vector<BaseGameState*> out;
    for (auto it = StatesStack->rbegin(); it != StatesStack->rend(); ++it) out.push_back(it->get());
    return out;
}

}  // namespace GameStateMachineCore
