// The chest room after a won level: nine chests, eight with coins and one with a locked skin,
// each opened for one key. When the keys run out with chests left, a video gives three more;
// once all nine are open the close button shows. Every claim is saved at once.
//
// The skin chest is settled when it is opened, not when the room is dealt: the skin offer or the
// shop may have unlocked the pictured skin in between, so the claim takes the pictured skin if it
// is still locked, else another locked one, else coins. The room opens only after an open skin
// offer has closed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/progression/skins/CharacterSkin.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/ui/rewards/UI_Chest.h"

namespace UI {

class VideoRewardForSkinOffer;

class ChestsClaim : public engine::Component {
public:
    static constexpr int kChestCount = 9;

    engine::Ref<AnimatedContainer> animatedContainer;
    std::vector<engine::Ref<UI_Chest>> chests;  // exactly nine, in hierarchy order
    engine::Ref<AudioEventEmitter> sfxPopupOpen;
    engine::Ref<engine::Image> topPrizeIcon;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> videoRewardOfferContainer;
    engine::Ref<engine::Button> offerKeysButton;     // the video for three keys
    engine::Ref<engine::Button> noThanksButton;      // declines the video and leaves
    engine::Ref<VideoRewardForSkinOffer> skinOffer;  // the room waits while it is open
    engine::Event<> OnClosed;                        // after the room has closed

    void Fields(engine::FieldVisitor& v) override;

    // Fills `chests` with every chest below this component, in hierarchy order.
    void CollectChests();
    // Opens the room dealt anew, picturing a random locked skin; waits for an open skin offer.
    void OpenWithPrizes();
    void Open();
    // Deals the prizes; `characterSkin` is the pictured skin (null: none is left to picture).
    void Initialize(CharacterSkin* characterSkin);
    void ClaimCoins(int amount);
    void ClaimSkin(UI_Chest& chest);
    void TryOfferKeys();
    void TryShowClose();
    void ShowCloseButton();
    void ShowOfferKeysButton();
    void HideOfferKeysButton();
    void VideoRewardForKeys();
    void OnVideoSuccess();
    void NoThanks() { Close(); }
    void Close();

    [[nodiscard]] bool AllOpen() const;
    [[nodiscard]] bool IsWaitingForSkinOffer() const { return waitingForOffer_; }
    // A chest's coins: a draw from the rewards' range, rounded half to even, times 10.
    [[nodiscard]] static int DrawCoinAmount();

protected:
    void Awake() override;

private:
    void CheckChestCount() const;

    CharacterSkin* picturedSkin_ = nullptr;
    bool waitingForOffer_ = false;
    engine::ScopedSubscription<> closeClick_;
    engine::ScopedSubscription<> offerClick_;
    engine::ScopedSubscription<> noThanksClick_;
    engine::ScopedSubscription<> offerClosed_;
};

}  // namespace UI
