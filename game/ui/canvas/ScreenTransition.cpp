#include "game/ui/canvas/ScreenTransition.h"

#include "engine/core/GameError.h"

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
    t.leftContainer->Open();
    t.rightContainer->Open(std::move(callback));
}

void ScreenTransition::Open(Callback callback) {
    ScreenTransition& t = Require();
    t.leftContainer->Close();
    t.rightContainer->Close(std::move(callback));
}

void ScreenTransition::Initialize() {
    ScreenTransition& t = Require();
    t.leftContainer->Show();
    t.rightContainer->Show();
}

}  // namespace UI::Canvas
