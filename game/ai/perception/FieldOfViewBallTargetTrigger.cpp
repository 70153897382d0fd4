/*
 * Turns each list of seen characters into one pass target. Awake finds the cone and subscribes to
 * its event, and from then on every announcement runs OnTargetsUpdate, which picks the closest
 * live character and updates the marker and arrow together. The subscription is held from Awake
 * until OnDestroy and is not tied to OnEnable, which only clears the arrow.
 */
#include "game/ai/perception/FieldOfViewBallTargetTrigger.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/BallTargetMarker.h"
#include "game/gameplay/GroundArrow.h"
#include "game/toolkit/CoreExtentions.h"

void FieldOfViewBallTargetTrigger::Fields(engine::FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("groundArrow", groundArrow);
}

void FieldOfViewBallTargetTrigger::Awake() {
    if (!fieldOfView) fieldOfView = GetComponent<FieldOfView>();
    if (FieldOfView* fov = fieldOfView.Get()) {
        update_ = {fov->OnVisibleTargetsUpdate,
                   [this](const FieldOfView::Targets& t) { OnTargetsUpdate(t); }};
    }
}

void FieldOfViewBallTargetTrigger::OnEnable() {
    if (GroundArrow* arrow = groundArrow.Get()) arrow->SetTarget(nullptr);
}

void FieldOfViewBallTargetTrigger::OnDestroy() {
    update_.Reset();
}

void FieldOfViewBallTargetTrigger::OnTargetsUpdate(const FieldOfView::Targets& targets) {
    // Dead references are dropped first, so the index found below counts into targets_ and can
    // differ from the position in targets.
    targets_.clear();
    for (const auto& ref : targets) {
        if (engine::Transform* t = ref.Get()) targets_.push_back(t);
    }
    const int nearest = CoreExtentions::GetIndexOfClosest(transform(), targets_);
    GroundArrow* arrow = groundArrow.Get();
    if (nearest < 0) {
        if (arrow) arrow->SetTarget(nullptr);
        BallTargetMarker::SetStaticMarker(nullptr);
        return;
    }
    engine::Transform* target = targets_[static_cast<std::size_t>(nearest)];
    if (auto* marker = target->gameObject().GetComponentInChildren<BallTargetMarker>(true)) {
        BallTargetMarker::SetStaticMarker(marker);
    }
    if (arrow) arrow->SetTarget(target);
}
