/*
 * Shows a tinted character picture and lays a cross over it on Kill(). The cross object's own
 * active flag is the only record of that state, and Initialize clears it, so an icon can be used
 * again.
 */
#include "game/ui/progress/UI_IconCharacter.h"

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Image.h"

namespace UI {

void UI_IconCharacter::Fields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("iconCross", iconCross);
}

void UI_IconCharacter::Initialize(const std::string& sprite, const engine::Color& tint) {
    if (engine::GameObject* cross = iconCross.Get()) cross->SetActive(false);
    if (engine::Image* picture = icon.Get()) {
        picture->sprite = sprite;
        picture->color = tint;
        picture->gameObject().SetActive(true);
    }
}

void UI_IconCharacter::Kill() {
    if (engine::GameObject* cross = iconCross.Get()) cross->SetActive(true);
}

bool UI_IconCharacter::IsCrossed() const {
    // Without a cross object this stays false even after Kill().
    const engine::GameObject* cross = iconCross.Get();
    return cross && cross->activeSelf();
}

}  // namespace UI
