// Sum of the laid-out children's sizes along one axis plus the spacing between them.
#pragma once

#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"
#include "engine/widgets/RectTransform.h"

inline float FlexibleLayoutSum(const engine::HorizontalOrVerticalLayoutGroup& group, int axis) {
    const auto& children = group.RectChildren();
    if (children.empty()) return 0;
    float sum = group.spacing() * static_cast<float>(children.size() - 1);
    for (const engine::RectTransform* c : children) sum += c->size()[axis];
    return sum;
}
