/*
 * Keeps the toggle's state and announces each Set, even one that repeats the current value.
 */
#include "game/ui/settings/BaseToggleComponent.h"

namespace UI {

void BaseToggleComponent::Fields(engine::FieldVisitor& v) {
    v.Field("value", value);
    v.Field("button", button);
}

void BaseToggleComponent::Awake() {
    if (button) _buttonClick = {button->onClick, [this] { Toggle(); }};
}

void BaseToggleComponent::Set(bool nValue) {
    // Stored before the events, so a listener reading Value() gets the new state.
    value = nValue;
    _onToggle.Invoke(nValue);
    OnEditorToggle.Invoke(value);
}

}  // namespace UI
