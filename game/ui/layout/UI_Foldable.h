// A panel that folds open and closed, with an optional backdrop and sound. It starts closed each
// time it becomes active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/toolkit/IPlayableSound.h"

namespace engine {
class GameObject;
}

namespace UI {

class UI_Foldable : public engine::Component {
public:
    engine::Ref<AnimatedContainer> container;
    engine::Ref<engine::GameObject> bg;    // optional backdrop
    engine::Ref<engine::Component> sound;  // optional; an IPlayableSound
    bool SetAsLastSibling = false;         // drawn on top when toggled

    void Fields(engine::FieldVisitor& v) override;

    void Open();
    void Close();
    void Toggle();

protected:
    void OnEnable() override;

private:
    void PlaySound();
};

}  // namespace UI
