/*
 * Sets the column's height after the base pass: children 30 and 50 high with spacing 5 give 85.
 */
#include "game/ui/layout/FlexibleVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "game/ui/layout/FlexibleLayoutSum.h"

void FlexibleVerticalLayoutGroup::SetLayoutVertical() {
    VerticalLayoutGroup::SetLayoutVertical();
    if (auto* r = GetComponent<engine::RectTransform>())
        r->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, FlexibleLayoutSum(*this, 1));
}
