/*
 * Keeps three pieces of state for the end-of-level screen: the coin amount, whether its doubling
 * was given, and whether the user may leave. Initialize resets all three, so it has to come before
 * the skin offer, which locks the exits until OnVideoRewardOfferClose unlocks them. Continue, menu
 * and restart presses raise static requests and are dropped while locked; the shop request ignores
 * the lock. The doubling runs from the button through the ad call to its callback, which grants
 * the coins.
 */
#include "game/ui/canvas/Win.h"

#include <memory>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/Text.h"
#include "game/characters/Player.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/services/ads/AdManager.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalMessage.h"
#include "game/ui/progress/WinsCounter.h"

namespace UI::Canvas {

void Win::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("textCoins", textCoins);
    v.Field("message", message);
    v.Field("coinsContainer", coinsContainer);
    v.Field("victoryClip", victoryClip);
    v.Field("winsCounter", winsCounter);
    v.Field("restartBtn", restartBtn);
    v.Field("continueButton", continueButton);
    v.Field("menuButton", menuButton);
    v.Field("shopButton", shopButton);
    v.Field("doubleCoinsButton", doubleCoinsButton);
}

void Win::Awake() {
    CanvasSingleton::Awake();
    if (continueButton)
        continueButtonClick_ = {continueButton->onClick, [this] { PlayButtonPressed(); }};
    if (menuButton) menuButtonClick_ = {menuButton->onClick, [this] { Menu(); }};
    if (shopButton) shopButtonClick_ = {shopButton->onClick, [this] { Shop(); }};
    if (doubleCoinsButton)
        doubleCoinsButtonClick_ = {doubleCoinsButton->onClick, [this] { CoinsVideoReward(); }};
    // restartBtn refers to the whole object, which SetRestartButton shows or hides, so its button
    // is looked up here; an object without one gets no click handler.
    if (engine::GameObject* restart = restartBtn.Get()) {
        if (auto* button = restart->GetComponent<engine::Button>())
            restartClick_ = {button->onClick, [this] { Restart(); }};
    }
}

void Win::OnDestroy() {
    StopClip();
    CanvasSingleton::OnDestroy();
}

// Turns a missing screen into a GameError, so the static functions can use the result without a
// null check.
Win& Win::Require() {
    Win* w = Instance();
    if (!w) throw engine::GameError("Win: no instance of the screen");
    return *w;
}

void Win::Initialize() {
    // Without a user character (a bonus level) no coins were collected.
    const Player* player = Player::Instance();
    Initialize(player ? player->GetCollectedCoins() : 0);
}

void Win::Initialize(int levelCoins) {
    Win& self = Require();
    if (UI::WinsCounter* counter = self.winsCounter.Get()) counter->Initialize();
    self.StopClip();
    self.coins_ = levelCoins;
    // Without this reset, a doubling given for an earlier win would block the one for this win.
    self.coinsTaken_ = false;
    self.canExit_ = true;
    if (engine::GameObject* line = self.coinsContainer.Get()) {
        line->SetActive(self.coins_ > 0);
    }
    // 12 coins read "+12"; at 0 the text keeps its old value, which is harmless because the line
    // is hidden.
    if (self.coins_ > 0) {
        if (engine::Text* text = self.textCoins.Get())
            text->SetText(std::string(1, '+').append(std::to_string(self.coins_)));
    }
}

void Win::SetBonusLevel(bool bonus) {
    if (engine::LocalizedText* line = Require().message.Get())
        line->SetKey(bonus ? "bonus_win_message" : "win_message");
}

void Win::SetRestartButton(bool canRestart) {
    if (engine::GameObject* restart = Require().restartBtn.Get()) restart->SetActive(canRestart);
}

void Win::OfferVideoRewardSkin(Action onClosed) {
    Win& self = Require();
    self.canExit_ = false;
    // Stored before the opener runs, since an opener may report the close at once and the callback
    // must already be in place.
    self.onCloseVideoRewardOffer_ = std::move(onClosed);
    if (self.skinOfferOpener_) {
        // Holds a Ref instead of this, because the offer can close after the screen is gone; the
        // close is then ignored and onClosed does not run.
        self.skinOfferOpener_([w = engine::Ref<Win>(&self)] {
            if (Win* screen = w.Get()) screen->OnVideoRewardOfferClose();
        });
    } else {
        engine::Log::Warning("Win: no skin offer to open");
        self.OnVideoRewardOfferClose();
    }
}

void Win::OnVideoRewardOfferClose() {
    canExit_ = true;
    // Moved out and cleared before the call, so a callback that starts another offer can store its
    // own without losing it here. The exits are already unlocked when it runs.
    Action callback = std::move(onCloseVideoRewardOffer_);
    onCloseVideoRewardOffer_ = nullptr;
    engine::SafeInvoke(callback);
}

void Win::OpenChestsClaim(Action onClosed) {
    engine::Log::Info("OpenChestsClaim");
    Win& self = Require();
    if (self.chestRoomOpener_) {
        // The callback goes straight to the opener; nothing is stored and canExit_ stays as it
        // was.
        self.chestRoomOpener_(std::move(onClosed));
    } else {
        engine::Log::Warning("Win: no chest room to open");
        engine::SafeInvoke(onClosed);
    }
}

void Win::PlayClip() {
    if (AudioEventEmitter* clip = victoryClip.Get()) clip->Play();
}

void Win::StopClip() {
    if (AudioEventEmitter* clip = victoryClip.Get()) clip->Stop();
}

void Win::PlayButtonPressed() {
    if (canExit_) onPlayRequest_->Invoke();
}

void Win::Menu() {
    if (canExit_) onMenuRequest_->Invoke();
}

void Win::Restart() {
    if (canExit_) onRestartRequest_->Invoke();
}

void Win::CoinsVideoReward() {
    // Checked before the ad is requested, so no video is shown when there is nothing left to
    // double.
    if (coinsTaken_ || coins_ <= 0) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) throw engine::GameError("Win: no AdManager in the scene");
    // coinsTaken_ stays false until the callback runs, so a video that never reports back leaves
    // the doubling available.
    ads->ShowVideoReward([w = engine::Ref<Win>(this)] {
        if (Win* screen = w.Get()) screen->OnCoinsVideoRewardWatched();
    });
}

void Win::OnCoinsVideoRewardWatched() {
    // A second report of the same video (or a press that slipped through) gives nothing more.
    if (coinsTaken_) return;
    // Set before the message and the grant, so a report arriving during either of them stops at
    // the check above.
    coinsTaken_ = true;
    using UI::ModalWindows::Core::ModalWindowsController;
    ModalWindowsController::Enqueue(
        std::make_shared<UI::ModalWindows::Messages::TextOnlyModalMessage>(
            engine::Localization::Get("coins_duplicated"), nullptr));
    engine::AnalyticsClient::ResourceEvent(engine::ResourceFlow::Source, "coin",
                                           static_cast<float>(coins_), "level_end",
                                           "duplicate_coins");
    // Grants only the extra share: with 30 coins collected, 30 are added here, not 60.
    Inventory::PlayerInventory::Modify(Inventory::PlayerInventory::CoinId(), coins_, true);
    // Takes the doubling button away with the line; Initialize shows both again for a later win
    // with coins.
    if (engine::GameObject* line = coinsContainer.Get()) line->SetActive(false);
}

}  // namespace UI::Canvas
