#include "game/ui/canvas/MainMenu.h"

#include "game/services/ads/AdManager.h"

namespace UI::Canvas {

void MainMenu::PlayWithInvisibility() {
    AdManager* ads = AdManager::Instance();
    if (!ads) throw engine::GameError("MainMenu: no AdManager in the scene");
    ads->ShowVideoReward([this] { OnVideoInvisibilitySuccess(); });
}

void MainMenu::OnVideoInvisibilitySuccess() {
    _onPlayRequest->Invoke();
    // The player character's MakeInvisible() joins here once the player exists in the game.
}

}  // namespace UI::Canvas
