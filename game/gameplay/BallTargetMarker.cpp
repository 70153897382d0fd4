/*
 * Shows and hides the mark over a character and keeps one shared reference to the lit marker.
 * SetStaticMarker moves that reference and calls Set on both markers concerned, while Set handles
 * only the visuals and their spawn animation. Receiving the ball or being disabled goes through
 * SetStaticMarker.
 */
#include "game/gameplay/BallTargetMarker.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/toolkit/CoreExtentions.h"

void BallTargetMarker::SetStaticMarker(BallTargetMarker* marker) {
    BallTargetMarker* lit = Active();
    // Returning here keeps a marker that is already lit from replaying its spawn animation.
    if (lit == marker) return;
    if (lit) lit->Set(false);
    activeMarker_ = engine::Ref<BallTargetMarker>(marker);
    if (marker) marker->Set(true);
}

void BallTargetMarker::Fields(engine::FieldVisitor& v) {
    v.Field("rendersRoot", rendersRoot);
    v.Field("markerSpawnCurve", markerSpawnCurve);
    v.Field("markerSpawnDuration", markerSpawnDuration);
    v.Field("ballHolder", ballHolder);
}

bool BallTargetMarker::IsShown() const {
    const engine::Transform* root = rendersRoot.Get();
    return root && root->gameObject().activeSelf();
}

void BallTargetMarker::Set(bool value) {
    engine::Transform* root = rendersRoot.Get();
    if (!root) return;
    // Stopped before anything else, so an earlier animation cannot go on writing the scale after a
    // hide or a new show.
    routine_.Stop();
    root->gameObject().SetActive(value);
    if (!value) return;
    // With the component inactive or no positive duration, the visuals jump to the scale at the
    // curve's end.
    if (!isActiveAndEnabled() || !(markerSpawnDuration > 0)) {
        root->SetLocalScale(engine::Vector3(markerSpawnCurve.Evaluate(1)));
        return;
    }
    CoreExtentions::PlayCoroutine(*this, routine_, [this] {
        return CoreExtentions::CreateQuickSteppedRutine(
            *this, markerSpawnDuration, DeltaTimeType::deltaTime, [this](float t) {
                // Looked up at every step, since the visuals can be destroyed while the animation
                // runs.
                if (engine::Transform* r = rendersRoot.Get()) {
                    r->SetLocalScale(engine::Vector3(markerSpawnCurve.Evaluate(t)));
                }
            });
    });
}

void BallTargetMarker::ToggleRenders() {
    Set(!IsShown());
}

void BallTargetMarker::Awake() {
    all_->push_back(&transform());
    if (!ballHolder) ballHolder = gameObject().GetComponentInParent<BallHolder>();
    if (BallHolder* holder = ballHolder.Get()) {
        ballSet_ = {holder->OnBallSet, [this](bool has) {
                        if (has && Active() == this) SetStaticMarker(nullptr);
                    }};
    }
}

void BallTargetMarker::Start() {
    Set(false);
    win_ = {GameplayEvents::OnWin(), [this] { Set(false); }};
}

void BallTargetMarker::OnDisable() {
    if (Active() == this) SetStaticMarker(nullptr);
}

void BallTargetMarker::OnDestroy() {
    // Only the reference is dropped; the visuals are not touched during teardown.
    if (Active() == this) activeMarker_ = engine::Ref<BallTargetMarker>();
    auto& all = *all_;
    all.erase(std::remove(all.begin(), all.end(), &transform()), all.end());
    ballSet_.Reset();
    win_.Reset();
}
