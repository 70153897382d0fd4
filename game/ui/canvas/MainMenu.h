// The main menu screen: play, play with invisibility for a rewarded video, the shop. The menu
// state listens to its two requests.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class MainMenu : public CanvasSingleton<MainMenu> {
public:
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> playInvisibleButton;
    engine::Ref<engine::Button> shopButton;

    void Fields(engine::FieldVisitor& v) override;

    static engine::Event<>& OnPlayRequest() { return *onPlayRequest_; }
    static engine::Event<>& OnShopRequest() { return *onShopRequest_; }

    // Button actions.
    void PlayButtonPressed() { onPlayRequest_->Invoke(); }
    void Shop() { onShopRequest_->Invoke(); }
    // A rewarded video; when it is granted the level starts, with the player made invisible
    // once the player character exists.
    void PlayWithInvisibility();

protected:
    void Awake() override;

private:
    void OnVideoInvisibilitySuccess();
    engine::ScopedSubscription<> playClick_;
    engine::ScopedSubscription<> playInvisibleClick_;
    engine::ScopedSubscription<> shopClick_;
    static inline engine::Static<engine::Event<>> onPlayRequest_{};
    static inline engine::Static<engine::Event<>> onShopRequest_{};
};

}  // namespace UI::Canvas
