// A toggle that shows one object while on and another while off; every press saves the game, so
// the new state survives even if the game is closed while the settings are open.
#pragma once

#include "game/ui/settings/BaseToggleComponent.h"

namespace UI {

class ToggleTick : public BaseToggleComponent {
public:
    engine::Ref<engine::GameObject> activeGo;    // shown while on
    engine::Ref<engine::GameObject> inactiveGo;  // shown while off

    void Fields(engine::FieldVisitor& v) override;
    void Set(bool nValue) override;
    void SetWithoutNotification(bool nValue) override;

protected:
    void Awake() override;

private:
    void ShowState();
};

}  // namespace UI
