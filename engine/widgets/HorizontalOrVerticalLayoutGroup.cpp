#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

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
    return axis == 0 ? static_cast<float>(padding.left + padding.right)
                     : static_cast<float>(padding.top + padding.bottom);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? LayoutUtility::GetPreferredSize(child.gameObject(), axis) : child.size()[axis];
}

float HorizontalOrVerticalLayoutGroup::GetMinSize(int axis) const {
    return GetPreferredSize(axis);
}

float HorizontalOrVerticalLayoutGroup::GetPreferredSize(int axis) const {
    const auto& children = RectChildren();
    const bool alongMain = (axis == 1) == vertical_;
    float total = 0;
    for (const RectTransform* c : children) {
        const float s = ChildSize(*c, axis);
        total = alongMain ? total + s : std::max(total, s);
    }
    if (alongMain && children.size() > 1)
        total += spacing * static_cast<float>(children.size() - 1);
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
    const auto& children = RectChildren();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float own = self->size()[axis];
    const float inner = own - PaddingAlong(axis);
    const float lead =
        axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    const int a = static_cast<int>(childAlignment);
    // Fraction of the free space before the block: 0 left/top, 0.5 centre, 1 right/bottom.
    const float alignment = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    const bool alongMain = (axis == 1) == vertical_;

    auto place = [&](RectTransform& child, float pos, float size) {
        // An uncontrolled child keeps its size, whatever its anchors were.
        const float s = control ? size : child.size()[axis];
        child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
        child.anchorMax[axis] = child.anchorMin[axis];
        child.sizeDelta[axis] = s;
        // Distance from the top-left corner to the child's pivot; y grows downwards here.
        child.anchoredPosition[axis] =
            axis == 0 ? pos + s * child.pivot.x : -(pos + s * (1 - child.pivot.y));
    };

    if (!alongMain) {
        for (RectTransform* c : children) {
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
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    float free = inner - total;
    if (control && expand && free > 0 && !children.empty()) {
        for (float& s : sizes) s += free / static_cast<float>(children.size());
        free = 0;
    }
    float pos = lead + std::max(free, 0.0f) * alignment;
    for (std::size_t i = 0; i < children.size(); ++i) {
        place(*children[i], pos, sizes[i]);
        pos += sizes[i] + spacing;
    }
}

}  // namespace engine
