/*
 * Stores the state and reports each Set, even one that changes nothing, to code listeners first
 * and content listeners second.
 */
#include "game/ui/settings/BaseToggleComponent.h"

namespace UI {

void BaseToggleComponent::Fields(engine::FieldVisitor& v) {
    v.Field("value", value);
    v.Field("button", button);
}

void BaseToggleComponent::Awake() {
    if (button) buttonClick_ = {button->onClick, [this] { Toggle(); }};
}

void BaseToggleComponent::Set(bool nValue) {
    value = nValue;
    onToggle_.Invoke(nValue);
    OnEditorToggle.Invoke(value);
}

}  // namespace UI
