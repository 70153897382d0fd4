/*
 * Adds up the children's sizes on one axis and writes the sum to its own rectangle, only when
 * Refresh is called, so callers must repeat it after a child changes size.
 */
#include "game/ui/layout/BetterContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"
#include "engine/widgets/RectTransform.h"

engine::HorizontalOrVerticalLayoutGroup* BetterContentSizeFitter::Target() {
    // The search runs once even if it finds nothing, so a layout group added later goes unnoticed.
    if (!looked_) {
        looked_ = true;
        target_ = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    }
    return target_.Get();
}

float BetterContentSizeFitter::Refresh() {
    const auto* group = Target();
    return Refresh(group && !group->isVertical() ? Orientation::Horizontal : Orientation::Vertical);
}

float BetterContentSizeFitter::Refresh(Orientation orientation) {
    const int axis = orientation == Orientation::Horizontal ? 0 : 1;
    float sum = 0;
    // Children of 100 and 50 give 150; one without a RectTransform adds nothing.
    for (engine::Transform* child : transform().children()) {
        if (auto* r = child->gameObject().GetComponent<engine::RectTransform>())
            sum += r->size()[axis];
    }
    if (auto* self = GetComponent<engine::RectTransform>())
        self->SetSizeWithCurrentAnchors(static_cast<engine::RectAxis>(axis), sum);
    return sum;
}
