/*
 * Widens the row after the base pass: three children 100 wide with spacing 10 give 320.
 */
#include "game/ui/layout/FlexibleHorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "game/ui/layout/FlexibleLayoutSum.h"

void FlexibleHorizontalLayoutGroup::SetLayoutHorizontal() {
    HorizontalLayoutGroup::SetLayoutHorizontal();
    if (auto* r = GetComponent<engine::RectTransform>())
        r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, FlexibleLayoutSum(*this, 0));
}
