// A flat arrow on the ground from its own object (the user's character) toward a target: a line
// from the character to just short of the target and a head at its end, both at the height
// offset.y whatever the heights of the two ends. A new target fades the arrow in. Without a
// target, or with the target straight above or below (no direction on the ground), nothing shows.
// Runs after the frame's updates so that it follows where both ends moved this frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {
class LineRenderer;
class MeshRenderer;
}  // namespace engine

class GroundArrow final : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;  // two points: the start and the head
    engine::Ref<engine::Transform> arrowHead;        // the head's object
    engine::Ref<engine::MeshRenderer> mesh;  // the head's renderer; its first material fades
    engine::Ref<engine::Transform> target;   // none: hidden
    engine::Vector3 offset{0, 0.5f, 0};
    float arrowStopDistance = 1;
    float fadeInDuration = 0.35f;  // seconds of game time

    void Fields(engine::FieldVisitor& v) override;

    void SetTarget(engine::Transform* t) { target = t; }
    // Whether the head shows now.
    [[nodiscard]] bool IsShown() const;
    // Alpha of the running fade-in (1 once done).
    [[nodiscard]] float Alpha() const { return fadeT_ < 1 ? fadeT_ : 1.0f; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Hide();
    void ApplyAlpha(float alpha);

    engine::Ref<engine::Transform> previousTarget_;
    float fadeT_ = 1;
};
