// The shop: skins and pets on their shelves, free coins for a video. Its exit request closes it
// through the state that owns it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Button.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Shop : public CanvasSingleton<Shop> {
public:
    engine::Ref<engine::Button> backButton;

    void Fields(engine::FieldVisitor& v) override {
        CanvasSingleton::Fields(v);
        v.Field("backButton", backButton);
    }
    static engine::Event<>& OnExitRequest() { return *_onExitRequest; }
    // The close button's action.
    void ExitButton() { _onExitRequest->Invoke(); }

protected:
    void Awake() override {
        CanvasSingleton::Awake();
        if (backButton)
            _backClick =
                engine::ScopedSubscription<>(backButton->onClick, [this] { ExitButton(); });
    }

private:
    engine::ScopedSubscription<> _backClick;
    static inline engine::Static<engine::Event<>> _onExitRequest{};
};

}  // namespace UI::Canvas
