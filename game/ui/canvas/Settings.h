// The settings screen: sound, music, vibration, notifications, joystick, language, quality, player
// name, the two web pages. Its close request leaves the settings state.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Settings : public CanvasSingleton<Settings> {
public:
    static engine::Event<>& OnCloseRequest() { return *_onCloseRequest; }
    // The close button's action.
    void CloseButton() { _onCloseRequest->Invoke(); }

private:
    static inline engine::Static<engine::Event<>> _onCloseRequest{};
};

}  // namespace UI::Canvas
