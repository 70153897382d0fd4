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

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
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
    // The settings; the setters mark the group's layout.
    [[nodiscard]] const RectOffset& padding() const { return padding_; }
    [[nodiscard]] float spacing() const { return spacing_; }  // canvas units between neighbours
    [[nodiscard]] TextAnchor childAlignment() const { return childAlignment_; }
    // Set the children's sizes to their preferred sizes.
    [[nodiscard]] bool childControlWidth() const { return childControlWidth_; }
    [[nodiscard]] bool childControlHeight() const { return childControlHeight_; }
    // Stretch controlled children to fill the group.
    [[nodiscard]] bool childForceExpandWidth() const { return childForceExpandWidth_; }
    [[nodiscard]] bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetPadding(RectOffset value);
    void SetSpacing(float value);
    void SetChildAlignment(TextAnchor value);
    void SetChildControlWidth(bool value);
    void SetChildControlHeight(bool value);
    void SetChildForceExpandWidth(bool value);
    void SetChildForceExpandHeight(bool value);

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
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
    template <class T>
    void Change(T& field, T value);
    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = false;
    bool childForceExpandHeight_ = false;
    [[nodiscard]] float ChildSize(const RectTransform& child, int axis) const;
    [[nodiscard]] float PaddingAlong(int axis) const;
    bool vertical_;
    mutable std::vector<RectTransform*> children_;
    std::vector<float>
        sizes_;  // the children's sizes along the main axis, kept for the same reason
};

}  // namespace engine
