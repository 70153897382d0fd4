// The shop: skins and pets on two shelves behind two tabs, the coins the user holds, and free
// coins for a video. It opens on the shelf it is asked for; its exit request closes it through
// the state that owns it.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/canvas/CanvasSingleton.h"
#include "game/ui/shop/Shelf.h"

namespace UI::Canvas {

class Shop : public CanvasSingleton<Shop> {
public:
    enum class ShelfName : std::int32_t { Skin = 0, Pet = 1 };

    engine::Ref<engine::Button> backButton;
    int coinsReward = 100;  // coins for the shop's video
    engine::Ref<AnimatedContainer> skinsContainer;
    engine::Ref<AnimatedContainer> petsContainer;
    engine::Ref<UI::Shelf> skinsShelf;
    engine::Ref<UI::Shelf> petsShelf;
    engine::Ref<engine::Button> skinsTab;
    engine::Ref<engine::Button> petsTab;
    engine::Ref<engine::Button> freeCoinsButton;
    engine::Ref<engine::Text> coinsText;  // the coins held
    std::string activeTabSprite = "ui/button_blue";
    std::string inactiveTabSprite = "ui/button_grey";
    ShelfName CurrentShelfName = ShelfName::Skin;

    void Fields(engine::FieldVisitor& v) override;

    static engine::Event<>& OnExitRequest() { return *onExitRequest_; }
    // Opens the screen and, once it is open, the shelf.
    static void OpenShelf(ShelfName shelf);

    void SetSkinsShelf() { SetShelf(ShelfName::Skin); }
    void SetPetsShelf() { SetShelf(ShelfName::Pet); }
    // Opens the shelf's panel (closing the other) and rebuilds its buttons.
    void SetShelf(ShelfName shelf);
    void OpenSubContainer(AnimatedContainer* nCurrent);
    void CloseInstance(Callback callback) override;
    void OpenInstance(Callback callback) override;
    // The close button's action.
    void ExitButton() { onExitRequest_->Invoke(); }
    void Exit() { ExitButton(); }
    // The free coins button: a rewarded video, then the coins and a message.
    void AdsForCoins();
    void OnVideoRewardSuccess();

    [[nodiscard]] UI::Shelf* ActiveShelf() const { return activeShelf_.Get(); }

protected:
    void Awake() override;

private:
    void RefreshCoins();

    engine::Ref<AnimatedContainer> currentSubContainer_;
    engine::Ref<UI::Shelf> activeShelf_;
    engine::ScopedSubscription<> backClick_;
    engine::ScopedSubscription<> skinsClick_;
    engine::ScopedSubscription<> petsClick_;
    engine::ScopedSubscription<> freeCoinsClick_;
    engine::ScopedSubscription<const std::string&, int, int> inventoryChange_;

    static inline engine::Static<engine::Event<>> onExitRequest_{};
};

}  // namespace UI::Canvas
