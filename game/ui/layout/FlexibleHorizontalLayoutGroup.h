// A row that sizes itself to its children: after the row's own layout pass its width becomes the
// sum of the children's widths plus the spacing between them (0 when empty).
#pragma once

#include "engine/widgets/HorizontalLayoutGroup.h"

class FlexibleHorizontalLayoutGroup : public engine::HorizontalLayoutGroup {
public:
    void SetLayoutHorizontal() override;
};
