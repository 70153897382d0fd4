// The lose screen: replay the level, skip it for a rewarded video, the menu and the shop. Its
// buttons raise static requests that the lose state listens to; its sound plays once per loss.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "game/ui/canvas/CanvasSingleton.h"

class AudioEventEmitter;

namespace UI::Canvas {

class Lose : public CanvasSingleton<Lose> {
public:
    engine::Ref<AudioEventEmitter> loseAudio;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> shopButton;

    void Fields(engine::FieldVisitor& v) override;

    static engine::Event<>& OnReplayRequest() { return *onReplayRequest_; }
    static engine::Event<>& OnSkipRequest() { return *onSkipRequest_; }
    static engine::Event<>& OnMenuRequest() { return *onMenuRequest_; }
    static engine::Event<>& OnShopRequest() { return *onShopRequest_; }

    void PlayClip();
    void StopClip();

    // Button actions.
    void PlayButtonPressed() { onReplayRequest_->Invoke(); }
    // The skip is granted by a rewarded video.
    void SkipButtonPressed();
    void MenuButtonPressed() { onMenuRequest_->Invoke(); }
    void Shop() { onShopRequest_->Invoke(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<> replayButtonClick_;
    engine::ScopedSubscription<> skipButtonClick_;
    engine::ScopedSubscription<> menuButtonClick_;
    engine::ScopedSubscription<> shopButtonClick_;
    static inline engine::Static<engine::Event<>> onReplayRequest_{};
    static inline engine::Static<engine::Event<>> onSkipRequest_{};
    static inline engine::Static<engine::Event<>> onMenuRequest_{};
    static inline engine::Static<engine::Event<>> onShopRequest_{};
};

}  // namespace UI::Canvas
