// Group-wide switches for a branch of the interface: opacity multiplied into everything below,
// whether its buttons react, and whether it takes part in hit testing at all. Groups nest (their
// values combine down the hierarchy) unless a group ignores the groups above it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1;             // 0..1
    bool interactable = true;    // buttons below react to the pointer
    bool blocksRaycasts = true;  // widgets below can be hit at all
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;

    // The combined values of the enabled groups on `object` and above it, up to its canvas.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
