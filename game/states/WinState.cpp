/*
 * Passes shop requests to ShopState, with this state as owner.
 */
#include "game/states/WinState.h"

#include "game/states/ShopState.h"

namespace GameStates {

void WinState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

}  // namespace GameStates
