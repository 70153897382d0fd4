/*
 * Passes shop requests to ShopState, which opens or closes the shop below.
 */
#include "game/states/LoseState.h"

#include "game/states/ShopState.h"

namespace GameStates {

void LoseState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

}  // namespace GameStates
