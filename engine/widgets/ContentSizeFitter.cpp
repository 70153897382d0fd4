/*
 * Resizes the object's own rectangle, one axis at a time, to the minimum or preferred size its
 * layout reports; axis 0 is horizontal, 1 vertical.
 */
#include "engine/widgets/ContentSizeFitter.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* self = GetComponent<RectTransform>();
    // An unconstrained axis returns before anything is measured, so the rectangle keeps its size
    // there.
    if (mode == FitMode::Unconstrained || !self) return;
    const float size = mode == FitMode::MinSize
                           ? LayoutUtility::GetMinSize(gameObject(), axis)
                           : LayoutUtility::GetPreferredSize(gameObject(), axis);
    self->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

}  // namespace engine
