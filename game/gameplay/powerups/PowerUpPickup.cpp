/*
 * Runs a pickup's cycle from touch to return. OnTriggerEnter lets the concrete type grant its
 * effect, then plays the feedback and either destroys the object, calls Disable or leaves it
 * available. Disable hides it and may create a countdown, which FixedUpdate advances and which
 * calls ReEnable on completion. ReEnable restores the trigger and the visual, then scales the
 * visual up in a routine. hidden_ links these steps and turns away touches in between.
 */
#include "game/gameplay/powerups/PowerUpPickup.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/motion/ConstantFloating.h"
#include "game/toolkit/pool/GameObjectPoolController.h"
#include "game/toolkit/pool/Poolable.h"

namespace Gameplay::PowerUps {

namespace {
// Durations that would make the countdown complete at once or the regrowth divide by zero.
void RequireNotNegative(engine::FieldVisitor& v, std::string_view field, float value) {
    // Values are checked just when they come from JSON. Writing !(value >= 0) also rejects NaN,
    // which value < 0 would let through.
    if (auto* reader = dynamic_cast<engine::JsonFieldReader*>(&v); reader && !(value >= 0)) {
        reader->location().Fail(field, "must be 0 or more");
    }
}
}  // namespace

void PowerUpPickup::Fields(engine::FieldVisitor& v) {
    v.Field("pickUpSound", pickUpSound);
    v.Field("destroyOnPickUp", destroyOnPickUp);
    v.Field("disableOnPickUp", disableOnPickUp);
    v.Field("reEnablePostPickUp", reEnablePostPickUp);
    v.Field("powerUpEffectSFX", powerUpEffectSFX);
    v.Field("disableDuration", disableDuration);
    // Has to follow the visit of its field, so that it checks the value just read.
    RequireNotNegative(v, "disableDuration", disableDuration);
    v.Field("visualComponentsRoot", visualComponentsRoot);
    v.Field("col", col);
    v.Field("spawnCurve", spawnCurve);
    v.Field("spawnDuration", spawnDuration);
    RequireNotNegative(v, "spawnDuration", spawnDuration);
    v.Field("floating", floating);
    v.Field("poolableParticlePrefab", poolableParticlePrefab);
}

void PowerUpPickup::OnTriggerEnter(engine::Collider& other) {
    // Two characters may touch it in the same physics step: only the first takes it.
    if (hidden_ || !enabled()) return;
    engine::GameObject& user = other.gameObject();
    // Whoever cannot use the power-up leaves here, before any sound or change of state.
    if (!GrantTo(user)) return;
    engine::Log::Info(std::string("Power-up ") + KindName() + " taken by " + user.GetName());
    if (AudioEventEmitter* sfx = powerUpEffectSFX.Get()) sfx->Play();
    GameObjectPoolController::DequeueAt(poolableParticlePrefab.Get(), transform().position());
    if (destroyOnPickUp) {
        // The object lives on until the end of the frame, so the flag blocks a second take until
        // then.
        hidden_ = true;
        engine::Destroy(gameObject());
    } else if (disableOnPickUp) {
        Disable();
    }
    if (AudioEventEmitter* sound = pickUpSound.Get()) sound->Play();
}

void PowerUpPickup::Disable() {
    hidden_ = true;
    if (engine::Collider* c = col.Get()) c->SetEnabled(false);
    if (engine::GameObject* visual = visualComponentsRoot.Get()) visual->SetActive(false);
    // Dropping the old countdown makes a repeated Disable wait the full time again. Without
    // reEnablePostPickUp, the pickup stays hidden until ReEnable is called from elsewhere.
    countdown_.reset();
    if (reEnablePostPickUp) {
        countdown_ =
            std::make_unique<AutoCountdown>(disableDuration, false, [this] { ReEnable(); });
    }
}

void PowerUpPickup::ReEnable() {
    hidden_ = false;
    if (engine::Collider* c = col.Get()) c->SetEnabled(true);
    // ReEnable may run inside the countdown's own completion: dropping it is its last touch.
    countdown_.reset();
    // Floating pauses while the visual grows; the routine's completion turns it on again.
    if (ConstantFloating* f = floating.Get()) f->SetEnabled(false);
    engine::GameObject* visual = visualComponentsRoot.Get();
    if (visual) visual->SetActive(true);
    engine::Log::Info(std::string("Power-up ") + KindName() + " is back");
    if (!visual || !gameObject().activeInHierarchy() || !enabled()) return;
    // The visual may be destroyed during the growth, so the step function holds a Ref and tests
    // it.
    engine::Ref<engine::GameObject> root(visual);
    CoreExtentions::PlayCoroutine(*this, routine_, [this, root] {
        return CoreExtentions::CreateQuickSteppedRutine(
            *this, spawnDuration, DeltaTimeType::deltaTime,
            [this, root](float t) {
                const float s = spawnCurve.Evaluate(t);
                if (engine::GameObject* r = root.Get()) r->transform().SetLocalScale({s, s, s});
            },
            [this] {
                if (ConstantFloating* f = floating.Get()) f->SetEnabled(true);
            });
    });
}

void PowerUpPickup::FixedUpdate() {
    // With a fixed step of 0.02 seconds, the default disableDuration of 10 takes about 500 ticks.
    if (countdown_) countdown_->Tick(engine::Time::fixedDeltaTime());
}

}  // namespace Gameplay::PowerUps
