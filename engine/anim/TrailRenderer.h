// A trail behind a moving object: while emitting it records the object's position whenever it
// has moved `minVertexDistance`, forgets points older than `time` seconds, and draws them as a
// camera-facing ribbon that narrows and fades from the head to the tail. The points live in a
// fixed ring, so a trail allocates nothing once awake.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/FrameContributor.h"

namespace engine {

class TrailRenderer : public Component, public FrameContributor {
public:
    float time = 0.4f;               // seconds a point lives
    float minVertexDistance = 0.1f;  // world units between recorded points
    float widthStart = 0.3f;         // at the head
    float widthEnd = 0.0f;           // at the tail
    Color colorStart = Color::White();
    Color colorEnd{1, 1, 1, 0};
    bool additive = false;
    bool emitting = true;
    Vector3 offset{0, 0.1f, 0};  // from the object's position, world units
    int maxPoints = 48;

    void Fields(FieldVisitor& v) override;

    void Clear();
    [[nodiscard]] int positionCount() const { return count_; }
    void AddToFrame(FrameData& frame) const override;

protected:
    void Awake() override;
    void OnEnable() override { RegisterContributor(); }
    void OnDisable() override { UnregisterContributor(); }
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position{0.0f};
        double born = 0;
    };
    std::vector<Point> ring_;
    int head_ = 0;  // index of the newest point
    int count_ = 0;
    mutable std::vector<Vector3> drawn_;
};

}  // namespace engine
