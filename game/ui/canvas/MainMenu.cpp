#include "game/ui/canvas/MainMenu.h"

#include "engine/core/Log.h"
#include "game/characters/Player.h"
#include "game/services/ads/AdManager.h"

namespace UI::Canvas {

void MainMenu::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("playButton", playButton);
    v.Field("playInvisibleButton", playInvisibleButton);
    v.Field("shopButton", shopButton);
}

void MainMenu::Awake() {
    CanvasSingleton::Awake();
    if (playButton)
        playClick_ =
            engine::ScopedSubscription<>(playButton->onClick, [this] { PlayButtonPressed(); });
    if (playInvisibleButton)
        playInvisibleClick_ = engine::ScopedSubscription<>(playInvisibleButton->onClick,
                                                           [this] { PlayWithInvisibility(); });
    if (shopButton)
        shopClick_ = engine::ScopedSubscription<>(shopButton->onClick, [this] { Shop(); });
}

void MainMenu::PlayWithInvisibility() {
    AdManager* ads = AdManager::Instance();
    if (!ads) throw engine::GameError("MainMenu: no AdManager in the scene");
    ads->ShowVideoReward([this] { OnVideoInvisibilitySuccess(); });
}

void MainMenu::OnVideoInvisibilitySuccess() {
    onPlayRequest_->Invoke();
    // The level is already loaded under the menu, so its user character exists; without one
    // the reward cannot be given, and that is said rather than passed over.
    if (Player* player = Player::Instance()) {
        player->MakeInvisible();
    } else {
        engine::Log::Warning("Play invisible: the level has no user character to make invisible");
    }
}

}  // namespace UI::Canvas
