// The win screen: the level's coins with the offer to double them for a rewarded video, the wins
// counter towards the next skin offer, and continue, menu, replay and shop. It hosts the skin
// offer and the chest room through two openers that the rewards side hands in. It holds no flow
// logic: its buttons raise static requests that the win state listens to.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine
class AudioEventEmitter;

namespace UI {
class WinsCounter;
}

namespace UI::Canvas {

class Win : public CanvasSingleton<Win> {
public:
    using Action = std::function<void()>;
    // Opens the skin-for-video offer; runs its argument once the offer has closed.
    using SkinOfferOpener = std::function<void(Action onClosed)>;
    // Opens the chest room; runs its argument once the room has closed.
    using ChestRoomOpener = std::function<void(Action onClosed)>;

    engine::Ref<engine::Text> textCoins;
    engine::Ref<engine::LocalizedText> message;      // the line under the title
    engine::Ref<engine::GameObject> coinsContainer;  // the coin line and its double-coins button
    engine::Ref<AudioEventEmitter> victoryClip;
    engine::Ref<UI::WinsCounter> winsCounter;
    engine::Ref<engine::GameObject> restartBtn;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> doubleCoinsButton;

    void Fields(engine::FieldVisitor& v) override;

    static engine::Event<>& OnPlayRequest() { return *onPlayRequest_; }
    static engine::Event<>& OnMenuRequest() { return *onMenuRequest_; }
    static engine::Event<>& OnShopRequest() { return *onShopRequest_; }
    static engine::Event<>& OnRestartRequest() { return *onRestartRequest_; }

    // After opening: the wins counter, the clip stopped, the coin line for the coins the user's
    // character collected in the level (none without one).
    static void Initialize();
    // The same for a given amount: the coin line and its doubling show only above 0.
    static void Initialize(int levelCoins);
    // The line under the title: nobody is left standing after a bonus level, its time ran out.
    static void SetBonusLevel(bool bonus);
    // Shows the replay button when the level can be played again.
    static void SetRestartButton(bool canRestart);
    // Offers the skin for a video; play and menu wait until the offer has closed, then
    // `onClosed` runs. Without an offer panel the offer closes at once.
    static void OfferVideoRewardSkin(Action onClosed);
    // Without a chest room `onClosed` runs at once.
    static void OpenChestsClaim(Action onClosed = nullptr);
    void SetSkinOfferOpener(SkinOfferOpener opener) { skinOfferOpener_ = std::move(opener); }
    void SetChestRoomOpener(ChestRoomOpener opener) { chestRoomOpener_ = std::move(opener); }

    void PlayClip();
    void StopClip();

    // Button actions.
    void PlayButtonPressed();
    void Menu();
    void Shop() { onShopRequest_->Invoke(); }
    void Restart();
    void CoinsVideoReward();

    [[nodiscard]] bool CanExit() const { return canExit_; }
    [[nodiscard]] int LevelCoins() const { return coins_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Win& Require();
    void OnCoinsVideoRewardWatched();
    void OnVideoRewardOfferClose();

    bool canExit_ = true;
    int coins_ = 0;
    bool coinsTaken_ = false;  // the doubling was given for this win
    Action onCloseVideoRewardOffer_;
    SkinOfferOpener skinOfferOpener_;
    ChestRoomOpener chestRoomOpener_;

    engine::ScopedSubscription<> continueButtonClick_;
    engine::ScopedSubscription<> menuButtonClick_;
    engine::ScopedSubscription<> shopButtonClick_;
    engine::ScopedSubscription<> doubleCoinsButtonClick_;
    engine::ScopedSubscription<> restartClick_;
    static inline engine::Static<engine::Event<>> onPlayRequest_{};
    static inline engine::Static<engine::Event<>> onMenuRequest_{};
    static inline engine::Static<engine::Event<>> onShopRequest_{};
    static inline engine::Static<engine::Event<>> onRestartRequest_{};
};

}  // namespace UI::Canvas
