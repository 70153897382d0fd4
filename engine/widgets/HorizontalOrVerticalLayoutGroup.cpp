/*
 * Measures a group's children and places them one axis at a time, with the same code for rows and
 * columns. On the main axis, the stacking direction, sizes and spacing add up; on the cross axis
 * each child is placed on its own. Both steps start from RectChildren, which refills a list owned
 * by the group, and take sizes from ChildSize. Setters mark the layout through Change when a value
 * differs.
 */
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    v.Field("padding", padding_);
    v.Field("spacing", spacing_);
    v.Field("childAlignment", childAlignment_);
    v.Field("childControlWidth", childControlWidth_);
    v.Field("childControlHeight", childControlHeight_);
    v.Field("childForceExpandWidth", childForceExpandWidth_);
    v.Field("childForceExpandHeight", childForceExpandHeight_);
}

void HorizontalOrVerticalLayoutGroup::Changed() {
    if (auto* r = GetComponent<RectTransform>()) r->MarkLayoutDirty();
}

template <class T>
void HorizontalOrVerticalLayoutGroup::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetPadding(RectOffset value) {
    Change(padding_, value);
}
void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    Change(spacing_, value);
}
void HorizontalOrVerticalLayoutGroup::SetChildAlignment(TextAnchor value) {
    Change(childAlignment_, value);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    Change(childControlWidth_, value);
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    Change(childControlHeight_, value);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    Change(childForceExpandWidth_, value);
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    Change(childForceExpandHeight_, value);
}

// Reads the child's own switch, not its state in the hierarchy, so a branch still switched off
// higher up can be measured. Child order becomes placement order.
const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::RectChildren() const {
    std::vector<RectTransform*>& out = children_;
    out.clear();
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || LayoutUtility::IgnoresLayout(go)) continue;
        if (auto* r = go.GetComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

float HorizontalOrVerticalLayoutGroup::PaddingAlong(int axis) const {
    return axis == 0 ? static_cast<float>(padding_.left + padding_.right)
                     : static_cast<float>(padding_.top + padding_.bottom);
}

// An uncontrolled child counts with the size it has now; a controlled nested group measures its
// own children in turn.
float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    return control ? LayoutUtility::GetPreferredSize(child.gameObject(), axis) : child.size()[axis];
}

float HorizontalOrVerticalLayoutGroup::GetMinSize(int axis) const {
    return GetPreferredSize(axis);
}

float HorizontalOrVerticalLayoutGroup::GetPreferredSize(int axis) const {
    const auto& children = RectChildren();
    // A row with padding 10 + 10, spacing 5 and three children 40 wide reports 120 + 10 + 20 =
    // 150; its height is the tallest child plus vertical padding.
    const bool alongMain = (axis == 1) == vertical_;
    float total = 0;
    for (const RectTransform* c : children) {
        const float s = ChildSize(*c, axis);
        total = alongMain ? total + s : std::max(total, s);
    }
    // size() is unsigned, so without this test an empty group would wrap to a huge count instead
    // of reporting just its padding.
    if (alongMain && children.size() > 1)
        total += spacing_ * static_cast<float>(children.size() - 1);
    return total + PaddingAlong(axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    // Refers to the group's own list: calling RectChildren on this group inside the loops below
    // would refill it while it is being walked.
    const auto& children = RectChildren();
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float own = self->size()[axis];
    const float inner = own - PaddingAlong(axis);
    const float lead =
        axis == 0 ? static_cast<float>(padding_.left) : static_cast<float>(padding_.top);
    // Relies on TextAnchor running row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 (right),
    // and 5 / 3 = 1, so 0.5 (middle). The division must stay in integers.
    const int a = static_cast<int>(childAlignment_);
    // Fraction of the free space before the block: 0 left/top, 0.5 centre, 1 right/bottom.
    const float alignment = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    const bool alongMain = (axis == 1) == vertical_;

    // Both anchors meet at the left or top edge, so sizeDelta is the whole size; the old size is
    // read before the anchors move. The other axis is left as it was. With pos 10, size 40 and
    // pivot y 0.5, y becomes -(10 + 20) = -30.
    auto place = [&](RectTransform& child, float pos, float size) {
        // An uncontrolled child keeps its size, whatever its anchors were.
        const float s = control ? size : child.size()[axis];
        Vector2 anchor = child.anchorMin();
        anchor[axis] = axis == 0 ? 0.0f : 1.0f;
        child.SetAnchorMin(anchor);
        anchor = child.anchorMax();
        anchor[axis] = axis == 0 ? 0.0f : 1.0f;
        child.SetAnchorMax(anchor);
        Vector2 delta = child.sizeDelta();
        delta[axis] = s;
        child.SetSizeDelta(delta);
        // Distance from the top-left corner to the child's pivot; y grows downwards here.
        Vector2 at = child.anchoredPosition();
        at[axis] = axis == 0 ? pos + s * child.pivot().x : -(pos + s * (1 - child.pivot().y));
        child.SetAnchoredPosition(at);
    };

    if (!alongMain) {
        for (RectTransform* c : children) {
            // Expanding never shrinks a child. One larger than the inner size gets a negative
            // offset: 140 in 100, centred, starts 20 before the padding edge and overhangs both
            // sides.
            float size = ChildSize(*c, axis);
            if (control && expand) size = std::max(size, inner);
            place(*c, lead + (inner - size) * alignment, size);
        }
        return;
    }
    std::vector<float>& sizes = sizes_;
    sizes.clear();
    float total = 0;
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(*c, axis));
        total += sizes.back();
    }
    if (children.size() > 1) total += spacing_ * static_cast<float>(children.size() - 1);
    float free = inner - total;
    // With inner 300, children 100 and 50 and spacing 10, free is 140: each child grows by 70, and
    // 170 + 10 + 120 fills the 300, leaving alignment nothing to shift.
    if (control && expand && free > 0 && !children.empty()) {
        for (float& s : sizes) s += free / static_cast<float>(children.size());
        free = 0;
    }
    // Children that do not fit make free negative; clamping it starts the block at the leading
    // padding, so the excess runs past the far edge.
    float pos = lead + std::max(free, 0.0f) * alignment;
    for (std::size_t i = 0; i < children.size(); ++i) {
        place(*children[i], pos, sizes[i]);
        pos += sizes[i] + spacing_;
    }
}

}  // namespace engine
