/*
 * Shows how far the bound holder's shot is charged, through a bar, sounds and effects. Bind
 * subscribes to the holder's events: each hold timer update runs UpdateFill, and OnBallSet starts
 * or ends a hold. A full charge adds a one-time subscription to OnShoot, which ShootCharged uses
 * up. LateUpdate only moves a visible bar, or puts it away once the holder or its ball is gone.
 */
#include "game/ui/markers/CanvasPowerShot.h"

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/motion/ConstantColorChange.h"
#include "game/toolkit/motion/ConstantShaking.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"

void CanvasPowerShot::Fields(engine::FieldVisitor& v) {
    v.Field("ballHolder", ballHolder);
    v.Field("fillRenderer", fillRenderer);
    v.Field("fillBarContainer", fillBarContainer);
    v.Field("energyChargeSFX", energyChargeSFX);
    v.Field("energyShootSFX", energyShootSFX);
    v.Field("colorChange", colorChange);
    v.Field("constantShaking", constantShaking);
    v.Field("worldOffset", worldOffset);
}

float CanvasPowerShot::Charge(float holdTime, engine::Vector2 timeForPowerShot) {
    const float span = timeForPowerShot.y - timeForPowerShot.x;
    // Also covers a span below zero. With times 0.5 and 1.5, a hold of 0.25 gives -0.25, 1 gives
    // 0.5 and 2 gives 1.5.
    if (!(span > 0)) return holdTime >= timeForPowerShot.x ? 1.0f : 0.0f;
    return (holdTime - timeForPowerShot.x) / span;
}

void CanvasPowerShot::Awake() {
    // A holder set in content wins at every level start; otherwise the user's holder is looked up
    // anew, as it can change with the level.
    start_ = {GameplayEvents::OnGameplayStart(),
              [this] { Bind(ballHolder ? ballHolder.Get() : BallHolder::PlayerHolder()); }};
    Bind(ballHolder.Get());
    ShowBar(false);
}

void CanvasPowerShot::OnDestroy() {
    start_.Reset();
    Bind(nullptr);
}

void CanvasPowerShot::Bind(BallHolder* holder) {
    // Binding the same holder again keeps its subscriptions and any charge in progress.
    if (bound_.Get() == holder && (holder || !bound_)) return;
    holdTimer_.Reset();
    ballSet_.Reset();
    shoot_.Reset();
    // Cleared together with shoot_: were it left true, UpdateFill would not arm the shot sound for
    // the new holder.
    fullCharge_ = false;
    bound_ = holder;
    if (!holder) return;
    holdTimer_ = {holder->OnBallHoldTimerUpdate, [this](float) { UpdateFill(); }};
    ballSet_ = {holder->OnBallSet, [this](bool value) { OnBallSet(value); }};
}

void CanvasPowerShot::OnEnable() {
    SetSuperBallReady(false);
}

void CanvasPowerShot::OnDisable() {
    ShowBar(false);
    StopSfx();
}

bool CanvasPowerShot::IsBarShown() const {
    const engine::GameObject* bar = fillBarContainer.Get();
    return bar && bar->activeSelf();
}

void CanvasPowerShot::ShowBar(bool show) {
    engine::GameObject* bar = fillBarContainer.Get();
    if (bar && bar->activeSelf() != show) bar->SetActive(show);
}

void CanvasPowerShot::StopSfx() {
    if (AudioEventEmitter* sfx = energyChargeSFX.Get()) sfx->Stop();
    playingSFX_ = false;
}

void CanvasPowerShot::UpdateFill() {
    const BallHolder* holder = bound_.Get();
    if (!holder) return;
    const float t = Charge(holder->HoldTimer(), holder->timeForPowerShot);
    const bool recording = GeneralGameplayManager::IsInitialized() &&
                           GeneralGameplayManager::Instance().isRecordingVideo;
    // Recording a video hides only the bar; the sounds, the armed shot and the ready effects go on
    // as usual.
    ShowBar(t > 0 && !recording);
    // The flag starts the sound once per charge rather than on each timer update; StopSfx clears
    // it for the next one.
    if (!playingSFX_ && t > 0) {
        if (AudioEventEmitter* sfx = energyChargeSFX.Get()) sfx->Play();
        playingSFX_ = true;
    }
    // Subscribes once per full charge. Later updates of the same hold find fullCharge_ set and
    // leave the subscription alone.
    if (t >= 1 && !fullCharge_) {
        fullCharge_ = true;
        shoot_ = {bound_->OnShoot, [this] { ShootCharged(); }};
    }
    if (engine::Image* fill = fillRenderer.Get()) fill->fillAmount = t < 1 ? t : 1.0f;
    const float threshold = GeneralGameplayManager::IsInitialized()
                                ? GeneralGameplayManager::Instance().superBallThreshold
                                : 0.75f;
    // The threshold is a share of the charge: at 0.75, with times 0.5 and 1.5, the effects start
    // at a hold of 1.25.
    if (t >= threshold) SetSuperBallReady(true);
}

void CanvasPowerShot::OnBallSet(bool value) {
    if (value) {
        // A new hold starts from nothing: a full charge that left without a shot (the holder
        // died, the ball was taken) is forgotten, not played on a later pass.
        shoot_.Reset();
        fullCharge_ = false;
        return;
    }
    // shoot_ and fullCharge_ are left alone here, so the full-charge sound still plays if OnShoot
    // comes after the ball has left the holder.
    SetSuperBallReady(false);
    StopSfx();
    ShowBar(false);
}

void CanvasPowerShot::SetSuperBallReady(bool value) {
    if (ConstantShaking* shaking = constantShaking.Get()) shaking->Set(value);
    if (ConstantColorChange* flicker = colorChange.Get()) flicker->Set(value);
}

void CanvasPowerShot::ShootCharged() {
    if (!energyShootSFX.id.empty()) energyShootSFX.Play();
    fullCharge_ = false;
    // Drops the subscription whose callback is running now, so it stays the last step.
    shoot_.Reset();
}

void CanvasPowerShot::LateUpdate() {
    engine::GameObject* bar = fillBarContainer.Get();
    if (!bar || !bar->activeSelf()) return;
    const BallHolder* holder = bound_.Get();
    if (!holder || !holder->HasBall()) {
        // The level was left with the ball in hand (its holder is gone): no bar over the menu.
        ShowBar(false);
        StopSfx();
        return;
    }
    engine::Vector3 p;
    if (!ProjectThroughMainCamera(holder->transform().position() + worldOffset, p)) return;
    auto* rect = bar->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(engine::Vector2(p.x, p.y) / PixelsPerUnit(*this));
}
