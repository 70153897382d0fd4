/*
 * Rebuilds the arrow from scratch in LateUpdate: it reads both ends' positions, flattens them to
 * one height, places the line and the head, then advances the fade. The head's active flag doubles
 * as the shown state, so Hide also makes the next appearance start a new fade. The previous target
 * is kept to notice a change.
 */
#include "game/gameplay/GroundArrow.h"

#include <algorithm>

#include "engine/anim/LineRenderer.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/MeshRenderer.h"

using engine::Vector3;

void GroundArrow::Fields(engine::FieldVisitor& v) {
    v.Field("lineRenderer", lineRenderer);
    v.Field("arrowHead", arrowHead);
    v.Field("mesh", mesh);
    v.Field("target", target);
    v.Field("offset", offset);
    v.Field("arrowStopDistance", arrowStopDistance);
    v.Field("fadeInDuration", fadeInDuration);
}

bool GroundArrow::IsShown() const {
    const engine::Transform* head = arrowHead.Get();
    return head && head->gameObject().activeSelf();
}

void GroundArrow::OnEnable() {
    Hide();
}

void GroundArrow::Hide() {
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
    if (engine::Transform* head = arrowHead.Get()) head->gameObject().SetActive(false);
}

void GroundArrow::ApplyAlpha(float alpha) {
    const engine::Color white{1, 1, 1, alpha};
    if (engine::MeshRenderer* renderer = mesh.Get(); renderer && !renderer->materials().empty()) {
        renderer->materials()[0].SetColor("_Color", white);
    }
    if (engine::LineRenderer* line = lineRenderer.Get()) line->colorEnd = white;
}

void GroundArrow::LateUpdate() {
    const engine::Transform* to = target.Get();
    if (!to) {
        Hide();
        return;
    }
    const Vector3 here = transform().position();
    const Vector3 there = to->position();
    // offset.y replaces the height instead of adding to it: with 0.5, ends at heights 2 and 0 both
    // come out at 0.5.
    const Vector3 s(here.x + offset.x, offset.y, here.z + offset.z);
    const Vector3 e(there.x + offset.x, offset.y, there.z + offset.z);
    const Vector3 along = e - s;
    const float length = engine::Length(along);
    // A target straight above or below gives no direction on the ground: nothing to point along.
    if (!(length > 1e-5f)) {
        Hide();
        return;
    }
    const Vector3 d = along / length;
    // With 5 units between the ends and a stop distance of 1, the head stands 4 from the start.
    const Vector3 h = e - d * arrowStopDistance;

    engine::Transform* head = arrowHead.Get();
    // Read before the head is switched on below, or a fresh appearance would look like a continued
    // one.
    const bool wasShown = IsShown();
    if (head) {
        head->SetPosition(h);
        // The head model points along its +Z: toward the target.
        if (const auto look = engine::TryLookRotation(d)) head->SetRotation(*look);
    }
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, s);
        line->SetPosition(1, h);
    }
    if (!wasShown || previousTarget_.Get() != to) fadeT_ = 0;
    if (fadeT_ < 1) {
        // A 0.035 s frame over 0.35 s adds 0.1. A duration of zero or less finishes in one step
        // instead of dividing by it.
        fadeT_ += fadeInDuration > 0 ? engine::Time::deltaTime() / fadeInDuration : 1.0f;
        ApplyAlpha(std::clamp(fadeT_, 0.0f, 1.0f));
    }
    // Switched on after being placed and tinted, so it does not flash at its old spot.
    if (head) head->gameObject().SetActive(true);
    previousTarget_ = engine::Ref<engine::Transform>(const_cast<engine::Transform*>(to));
}
