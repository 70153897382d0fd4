// Sizes its own rectangle to what the object's layout elements report (a text, a layout group),
// along each axis independently.
#pragma once

#include "engine/core/Component.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {

enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component, public ILayoutController {
public:
    [[nodiscard]] FitMode horizontalFit() const { return horizontalFit_; }
    [[nodiscard]] FitMode verticalFit() const { return verticalFit_; }
    // Mark the object's layout.
    void SetHorizontalFit(FitMode value);
    void SetVerticalFit(FitMode value);

    void Fields(FieldVisitor& v) override;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Fit(int axis);
    void Changed();
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
