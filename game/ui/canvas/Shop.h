// The shop: skins and pets on their shelves, free coins for a video. Its exit request closes it
// through the state that owns it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Shop : public CanvasSingleton<Shop> {
public:
    static engine::Event<>& OnExitRequest() { return *_onExitRequest; }
    // The close button's action.
    void ExitButton() { _onExitRequest->Invoke(); }

private:
    static inline engine::Static<engine::Event<>> _onExitRequest{};
};

}  // namespace UI::Canvas
