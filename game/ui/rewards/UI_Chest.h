// One chest of the chest room: closed, it shows the chest picture and shakes now and then to draw
// the eye; opened (one key), it shows its prize (the coin amount, or the skin without a number)
// and runs the claim it was dealt.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/CoreExtentions.h"
#include "game/ui/layout/UI_RotationShake.h"

namespace UI {

class UI_Chest : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Image> prizeIcon;
    engine::Ref<engine::Image> chestIcon;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<AudioEventEmitter> sfxChestOpen;
    engine::Ref<UI_RotationShake> rotationShake;
    engine::Vector2 rotationShakeWaitRange{2.0f, 7.0f};  // seconds between two shakes
    std::string bgOpen;
    std::string bgClose;

    void Fields(engine::FieldVisitor& v) override;

    // Deals a prize: closed, `count` and `icon` hidden until opened, `onClaimCallback` on opening.
    void Initialize(const std::string& icon, int count, std::function<void()> onClaimCallback);
    // Opens the chest when it is closed and a key is there, then runs its claim.
    void Pressed();
    // Shows another prize than the one dealt (the claim may turn a skin that is gone to coins).
    void ShowPrize(const std::string& icon, int count);

    [[nodiscard]] bool IsOpen() const { return isOpen_; }
    [[nodiscard]] int Count() const { return count_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ShakeLoop();

    std::function<void()> callback_;
    int count_ = 0;
    bool isOpen_ = false;
    engine::ScopedSubscription<> click_;
    RoutineSlot shake_;
};

}  // namespace UI
