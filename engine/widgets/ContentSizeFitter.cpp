/*
 * Resizes an object's own rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports for it. Changing a mode, enabling or disabling only marks the layout
 * dirty; the resize itself happens when SetLayoutHorizontal or SetLayoutVertical calls Fit.
 */
#include "engine/widgets/ContentSizeFitter.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit_);
    v.Field("verticalFit", verticalFit_);
}

void ContentSizeFitter::Changed() {
    if (auto* r = GetComponent<RectTransform>()) r->MarkLayoutDirty();
}

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (value == horizontalFit_) return;
    horizontalFit_ = value;
    Changed();
}
void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (value == verticalFit_) return;
    verticalFit_ = value;
    Changed();
}

// `axis` is 0 for horizontal and 1 for vertical and is cast straight to RectAxis, so that enum
// must keep the same numbering.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* self = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !self) return;
    const float size = mode == FitMode::MinSize
                           ? LayoutUtility::GetMinSize(gameObject(), axis)
                           : LayoutUtility::GetPreferredSize(gameObject(), axis);
    self->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

}  // namespace engine
