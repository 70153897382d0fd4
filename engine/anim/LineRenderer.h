// A line through points, drawn as a camera-facing ribbon with a width and a colour that go from
// the first point to the last. Points are in world space, or in the object's space when
// `useWorldSpace` is off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/scene/FrameContributor.h"

namespace engine {

class LineRenderer : public Component, public FrameContributor {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float widthStart = 0.1f;
    float widthEnd = 0.1f;
    Color colorStart = Color::White();
    Color colorEnd = Color::White();

    void Fields(FieldVisitor& v) override;

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indexes are ignored.
    void SetPosition(int index, const Vector3& position);
    void AddToFrame(FrameData& frame) const override;

protected:
    void OnEnable() override { RegisterContributor(); }
    void OnDisable() override { UnregisterContributor(); }

private:
    mutable std::vector<Vector3> drawn_;
};

}  // namespace engine
