// The mark over a character that the user's character would pass to. Every character that can
// receive a pass carries one; at most one marker in the whole level is lit at a time (the static
// marker), and lighting one puts out the one lit before. A lit marker goes out when its own
// character receives the ball, when it is switched off, and when the level is won.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

class BallHolder;

class BallTargetMarker final : public engine::Component {
public:
    // The transforms of every marker in the level, in creation order.
    static const std::vector<engine::Transform*>& All() { return *all_; }
    // The lit marker, or null.
    static BallTargetMarker* Active() { return activeMarker_->Get(); }
    // Lights `marker` (null: none) and puts out the one lit before; the lit one again is no change.
    static void SetStaticMarker(BallTargetMarker* marker);

    engine::Ref<engine::Transform> rendersRoot;  // the visuals, scaled by the spawn curve
    engine::AnimationCurve markerSpawnCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float markerSpawnDuration = 0.25f;  // seconds of game time
    engine::Ref<BallHolder>
        ballHolder;  // the marked character's; found in the parents when not set

    void Fields(engine::FieldVisitor& v) override;

    // Shows or hides the visuals; showing replays the spawn animation.
    void Set(bool value);
    void ToggleRenders();
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::RoutineHandle routine_;
    engine::ScopedSubscription<bool> ballSet_;
    engine::ScopedSubscription<> win_;

    static inline engine::Static<std::vector<engine::Transform*>> all_{};
    static inline engine::Static<engine::Ref<BallTargetMarker>> activeMarker_{};
};
