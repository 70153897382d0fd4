// The screen that celebrates a won skin (chest room, skin offer; not a skin bought in the shop):
// the skin's picture in front of turning rays, with their sounds, until Continue.
#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/progression/skins/CharacterSkin.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class CanvasSkinUnlocked : public CanvasSingleton<CanvasSkinUnlocked> {
public:
    engine::Ref<engine::Image> iconImg;
    engine::Ref<AudioEventEmitter> sfxRaysLoop;
    engine::Ref<AudioEventEmitter> sfxSkinObtained;
    engine::Ref<engine::Button> continueButton;

    void Fields(engine::FieldVisitor& v) override;

    // Listener of every skin unlock.
    void OnUnlock(CharacterSkin& characterSkin);
    // The continue button: stops the rays' loop and closes the screen.
    void Exit();

protected:
    void Awake() override;

private:
    engine::ScopedSubscription<CharacterSkin&> unlocked_;
    engine::ScopedSubscription<> continueClick_;
};

}  // namespace UI::Canvas
