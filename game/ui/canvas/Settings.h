// The settings screen: sound, music, vibration, notifications, joystick, language, quality, player
// name, the two web pages. Its close request leaves the settings state.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Settings : public CanvasSingleton<Settings> {
public:
    engine::Ref<engine::Button> closeButton;

    void Fields(engine::FieldVisitor& v) override {
        CanvasSingleton::Fields(v);
        v.Field("closeButton", closeButton);
    }
    static engine::Event<>& OnCloseRequest() { return *_onCloseRequest; }
    // The close button's action.
    void CloseButton() { _onCloseRequest->Invoke(); }

protected:
    void Awake() override {
        CanvasSingleton::Awake();
        if (closeButton) closeButton->onClick.Subscribe([this] { CloseButton(); });
    }

private:
    static inline engine::Static<engine::Event<>> _onCloseRequest{};
};

}  // namespace UI::Canvas
