// The skin offer on the win screen: the current unlock target for a rewarded video. Opening it
// starts the win counter again whatever the user chooses; accepting unlocks and wears the skin,
// declining draws a new target. Either way it closes itself and raises OnCloseDone.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/progression/skins/CharacterSkin.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/AnimatedContainer.h"

namespace UI {

class VideoRewardForSkinOffer : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Event<> OnCloseDone;
    engine::Ref<AudioEventEmitter> sfxOpen;
    engine::Ref<AnimatedContainer> container;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> missOutButton;

    void Fields(engine::FieldVisitor& v) override;

    // Shows the offer; `callback` runs once it is open. An error when the win counter is not
    // ready.
    void Open(std::function<void()> callback = nullptr);
    void Claim();
    void OnVideoSuccess();
    void MissOut();
    void Exit();
    void CloseDone();

    [[nodiscard]] bool IsOpen() const { return isOpen_; }
    [[nodiscard]] int SelectedSkinIndex() const { return selectedSkinIndex_; }

protected:
    void Awake() override;

private:
    CharacterSkin* characterSkin_ = nullptr;
    int selectedSkinIndex_ = -1;
    bool isOpen_ = false;
    engine::ScopedSubscription<> claimClick_;
    engine::ScopedSubscription<> missOutClick_;
};

}  // namespace UI
