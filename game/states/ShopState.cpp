/*
 * Replaces the main menu screen with the shop for as long as the state is held, and routes the
 * shop's exit request back to the owner.
 */
#include "game/states/ShopState.h"

#include <memory>

#include "game/states/MainMenuState.h"
#include "game/states/WhileAlive.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/Shop.h"

namespace GameStates {

void ShopState::ToggleFor(GameStateMachineCore::BaseGameState& owner) {
    // Only a shop counts as open here: another sub-state, or none, is replaced by a new shop.
    if (dynamic_cast<ShopState*>(owner.CurrentState())) {
        owner.ExitSubState();
    } else {
        owner.SwitchState(std::make_shared<ShopState>(owner));
    }
}

void ShopState::Enter() {
    GameState::Enter();
    UI::Canvas::MainMenu::Close();
    UI::Canvas::Shop::OpenShelf(UI::Canvas::Shop::ShelfName::Skin);
    exitRequest_ = {UI::Canvas::Shop::OnExitRequest(),
                    WhileAlive(*this, [](ShopState& s) { s.OnExitShop(); })};
}

void ShopState::Exit() {
    GameState::Exit();
    // Enter closes the menu whatever the owner is; under another owner it has to stay closed.
    if (dynamic_cast<MainMenuState*>(owner_)) UI::Canvas::MainMenu::Open();
    UI::Canvas::Shop::Close();
    exitRequest_.Reset();
}

}  // namespace GameStates
