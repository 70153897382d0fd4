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

    static engine::Event<>& OnReplayRequest() { return *_onReplayRequest; }
    static engine::Event<>& OnSkipRequest() { return *_onSkipRequest; }
    static engine::Event<>& OnMenuRequest() { return *_onMenuRequest; }
    static engine::Event<>& OnShopRequest() { return *_onShopRequest; }

    void PlayClip();
    void StopClip();

    // Button actions.
    void PlayButtonPressed() { _onReplayRequest->Invoke(); }
    // The skip is granted by a rewarded video.
    void SkipButtonPressed();
    void MenuButtonPressed() { _onMenuRequest->Invoke(); }
    void Shop() { _onShopRequest->Invoke(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<> replayButtonClick_;
    engine::ScopedSubscription<> skipButtonClick_;
    engine::ScopedSubscription<> menuButtonClick_;
    engine::ScopedSubscription<> shopButtonClick_;
    static inline engine::Static<engine::Event<>> _onReplayRequest{};
    static inline engine::Static<engine::Event<>> _onSkipRequest{};
    static inline engine::Static<engine::Event<>> _onMenuRequest{};
    static inline engine::Static<engine::Event<>> _onShopRequest{};
};

}  // namespace UI::Canvas
