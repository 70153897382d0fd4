#include "game/ui/settings/ToggleTwoButtons.h"

namespace UI {
namespace {

void Colour(const engine::Ref<engine::Button>& button, const engine::Color& color) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

void ToggleTwoButtons::Fields(engine::FieldVisitor& v) {
    BaseToggleComponent::Fields(v);
    v.Field("activeColor", activeColor);
    v.Field("inactiveColor", inactiveColor);
    v.Field("leftButton", leftButton);
    v.Field("rightButton", rightButton);
    v.Field("revertBool", revertBool);
}

void ToggleTwoButtons::Awake() {
    BaseToggleComponent::Awake();
    // The left button stands for the state that differs from revertBool, the right one for the
    // state equal to it; pressing a side chooses its state.
    if (leftButton) leftClick_ = {leftButton->onClick, [this] { Set(!revertBool); }};
    if (rightButton) rightClick_ = {rightButton->onClick, [this] { Set(revertBool); }};
    ApplyValue();
}

void ToggleTwoButtons::Set(bool nValue) {
    BaseToggleComponent::Set(nValue);
    ApplyValue();
}

void ToggleTwoButtons::SetWithoutNotification(bool nValue) {
    BaseToggleComponent::SetWithoutNotification(nValue);
    ApplyValue();
}

void ToggleTwoButtons::ApplyValue() {
    const bool leftActive = value != revertBool;
    Colour(leftButton, leftActive ? activeColor : inactiveColor);
    Colour(rightButton, leftActive ? inactiveColor : activeColor);
}

}  // namespace UI
