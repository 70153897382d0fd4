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

    static engine::Event<>& OnPlayRequest() { return *_onPlayRequest; }
    static engine::Event<>& OnShopRequest() { return *_onShopRequest; }

    // Button actions.
    void PlayButtonPressed() { _onPlayRequest->Invoke(); }
    void Shop() { _onShopRequest->Invoke(); }
    // A rewarded video; when it is granted the level starts, with the player made invisible
    // once the player character exists.
    void PlayWithInvisibility();

protected:
    void Awake() override;

private:
    void OnVideoInvisibilitySuccess();
    engine::ScopedSubscription<> _playClick;
    engine::ScopedSubscription<> _playInvisibleClick;
    engine::ScopedSubscription<> _shopClick;
    static inline engine::Static<engine::Event<>> _onPlayRequest{};
    static inline engine::Static<engine::Event<>> _onShopRequest{};
};

}  // namespace UI::Canvas
