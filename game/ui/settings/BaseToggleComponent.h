// The shared body of the settings toggles: a stored state, code listeners (OnToggle) and the
// listeners wired in content (OnEditorToggle, after them). Its button, when set, toggles it.
#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/widgets/Button.h"
#include "game/ui/settings/IToggle.h"

namespace UI {

class BaseToggleComponent : public engine::Component, public IToggle {
public:
    bool value = true;
    engine::Event<bool> OnEditorToggle;
    engine::Ref<engine::Button> button;  // pressing it toggles; null: driven by code only

    void Fields(engine::FieldVisitor& v) override;

    engine::Event<bool>& OnToggle() override { return onToggle_; }
    void Toggle() override { Set(!value); }
    void Set(bool nValue) override;
    void SetWithoutNotification(bool nValue) override { value = nValue; }
    [[nodiscard]] bool Value() const override { return value; }

protected:
    void Awake() override;

private:
    engine::Event<bool> onToggle_;
    engine::ScopedSubscription<> buttonClick_;
};

}  // namespace UI
