// A column that sizes itself to its children: after the column's own layout pass its height
// becomes the sum of the children's heights plus the spacing between them (0 when empty).
#pragma once

#include "engine/widgets/VerticalLayoutGroup.h"

class FlexibleVerticalLayoutGroup : public engine::VerticalLayoutGroup {
public:
    void SetLayoutVertical() override;
};
