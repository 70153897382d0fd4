/*
 * Tracks the press for isPressed and raises onClick from the click event; the pressed flag plays
 * no part in the click.
 */
#include "engine/widgets/Button.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/CanvasGroup.h"

namespace engine {

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Tested again here because interaction may have been switched off since the press.
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
