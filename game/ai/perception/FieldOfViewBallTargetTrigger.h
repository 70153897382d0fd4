// On the user's character's vision cone: marks the nearest character the cone sees as the pass
// target, by lighting that character's ball target marker and pointing the ground arrow at it.
// An empty sight puts the marker out and clears the arrow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ai/perception/FieldOfView.h"

class GroundArrow;

class FieldOfViewBallTargetTrigger final : public engine::Component {
public:
    engine::Ref<FieldOfView> fieldOfView;  // the same object's when not set
    engine::Ref<GroundArrow> groundArrow;  // may be none

    void Fields(engine::FieldVisitor& v) override;

    void OnTargetsUpdate(const FieldOfView::Targets& targets);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<const FieldOfView::Targets&> update_;
    std::vector<engine::Transform*> targets_;  // reused: a steady frame allocates nothing
};
