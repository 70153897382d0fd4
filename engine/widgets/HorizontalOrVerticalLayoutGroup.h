// Lays out the active children of a rectangle in a row (horizontal) or a column (vertical):
// padding, spacing between children, alignment of the block in the free space, and optionally
// sizing the children to their preferred sizes (control) or stretching them (force expand).
// Children are anchored at the group's top-left corner. The group reports its own preferred size
// (padding, children and spacing) to size fitters and to groups above it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/Text.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    template <class V>
    void Fields(V& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

class HorizontalOrVerticalLayoutGroup : public Component,
                                        public ILayoutElement,
                                        public ILayoutController {
public:
    RectOffset padding;
    float spacing = 0;  // canvas units between neighbours
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;  // set the children's widths to their preferred widths
    bool childControlHeight = false;
    bool childForceExpandWidth = false;  // stretch controlled children to fill the group
    bool childForceExpandHeight = false;

    void Fields(FieldVisitor& v) override;

    [[nodiscard]] bool isVertical() const { return vertical_; }
    // The children the group lays out: active, with a rectangle, not ignoring layout. The list is
    // kept by the group and refilled on each call (layout asks for it several times a pass, and
    // a steady interface must not allocate), so it is valid until the next call.
    [[nodiscard]] const std::vector<RectTransform*>& RectChildren() const;

    [[nodiscard]] float GetMinSize(int axis) const override;
    [[nodiscard]] float GetPreferredSize(int axis) const override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void SetChildrenAlongAxis(int axis);

private:
    [[nodiscard]] float ChildSize(const RectTransform& child, int axis) const;
    [[nodiscard]] float PaddingAlong(int axis) const;
    bool vertical_;
    mutable std::vector<RectTransform*> children_;
    std::vector<float>
        sizes_;  // the children's sizes along the main axis, kept for the same reason
};

}  // namespace engine
