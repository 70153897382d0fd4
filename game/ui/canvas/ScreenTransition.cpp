/*
 * Covers and uncovers the screen with two panels and tells the canvas system when it is covered.
 * The wording is reversed between the levels: closing the transition opens both panels, and
 * opening it closes them.
 */
#include "game/ui/canvas/ScreenTransition.h"

#include "engine/core/GameError.h"
#include "engine/widgets/Canvas.h"

namespace UI::Canvas {

void ScreenTransition::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("leftContainer", leftContainer);
    v.Field("rightContainer", rightContainer);
}

ScreenTransition& ScreenTransition::Require() {
    ScreenTransition* t = Instance();
    if (!t) throw engine::GameError("ScreenTransition: no instance");
    if (!t->leftContainer || !t->rightContainer)
        throw engine::GameError("ScreenTransition: both panels must be set");
    return *t;
}

void ScreenTransition::Close(Callback callback) {
    ScreenTransition& t = Require();
    // Only the right panel carries the callback, so completion is reported once.
    t.leftContainer->Open();
    // The panels meet when the right one is done: from then on nothing of the world shows.
    t.rightContainer->Open([callback = std::move(callback)] {
        // The flag is set first, so the callback already runs with the screen covered.
        engine::Canvas::SetScreenCovered(true);
        engine::SafeInvoke(callback);
    });
}

void ScreenTransition::Open(Callback callback) {
    ScreenTransition& t = Require();
    // Cleared before the panels move, because the world shows as soon as they part.
    engine::Canvas::SetScreenCovered(false);
    t.leftContainer->Close();
    t.rightContainer->Close(std::move(callback));
}

void ScreenTransition::Initialize() {
    ScreenTransition& t = Require();
    t.leftContainer->Show();
    t.rightContainer->Show();
    engine::Canvas::SetScreenCovered(true);
}

}  // namespace UI::Canvas
