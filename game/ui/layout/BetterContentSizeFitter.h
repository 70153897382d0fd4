// Sizes its own rectangle to the sum of its children along the orientation of the layout group
// on the same object (horizontal for a horizontal group, vertical otherwise), without spacing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
}

class BetterContentSizeFitter : public engine::Component {
public:
    enum class Orientation { Horizontal, Vertical };

    // Sums along the target group's orientation and returns the sum.
    float Refresh();
    float Refresh(Orientation orientation);

private:
    engine::HorizontalOrVerticalLayoutGroup* Target();
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> target_;
    bool looked_ = false;
};
