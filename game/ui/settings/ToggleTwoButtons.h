// A toggle drawn as two buttons side by side: the one standing for the current state is coloured
// active, the other inactive. revertBool mirrors which side means "on".
#pragma once

#include "engine/widgets/Image.h"
#include "game/ui/settings/BaseToggleComponent.h"

namespace UI {

class ToggleTwoButtons : public BaseToggleComponent {
public:
    engine::Color activeColor{0, 1, 0, 1};
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    bool revertBool = false;

    void Fields(engine::FieldVisitor& v) override;
    void Set(bool nValue) override;
    void SetWithoutNotification(bool nValue) override;
    // Colours the two buttons' images for the current state.
    void ApplyValue();

protected:
    void Awake() override;

private:
    engine::ScopedSubscription<> leftClick_;
    engine::ScopedSubscription<> rightClick_;
};

}  // namespace UI
