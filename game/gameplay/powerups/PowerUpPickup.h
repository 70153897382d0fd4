// The life of a power-up lying in a level, whatever it grants: available (visible, trigger on),
// taken (hidden, trigger off, a countdown on physics time, so it stands still while the game is
// paused), then grown back over spawnDuration and floating again. With destroyOnPickUp it is
// gone after one use; with neither disableOnPickUp nor destroyOnPickUp it stays available.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/TriggerListener.h"
#include "game/toolkit/AutoCountdown.h"
#include "game/toolkit/CoreExtentions.h"

namespace engine {
class Collider;
}
class AudioEventEmitter;
class ConstantFloating;
class Poolable;

namespace Gameplay::PowerUps {

class PowerUpPickup : public engine::Component, public engine::TriggerListener {
public:
    engine::Ref<AudioEventEmitter> pickUpSound;  // optional
    bool destroyOnPickUp = false;
    bool disableOnPickUp = true;
    bool reEnablePostPickUp = true;
    engine::Ref<AudioEventEmitter> powerUpEffectSFX;  // optional
    float disableDuration = 10;                       // seconds of physics time
    engine::Ref<engine::GameObject> visualComponentsRoot;
    engine::Ref<engine::Collider> col;
    engine::AnimationCurve spawnCurve;
    float spawnDuration = 0.5f;
    engine::Ref<ConstantFloating> floating;
    engine::Ref<Poolable> poolableParticlePrefab;  // burst where it was taken; optional

    void Fields(engine::FieldVisitor& v) override;

    // Hides the power-up and, with reEnablePostPickUp, counts down to ReEnable.
    void Disable();
    void ReEnable();
    // Available to be taken: not hidden after a pick-up.
    [[nodiscard]] bool IsAvailable() const { return !hidden_; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void FixedUpdate() override;
    // Grants the effect when `other` can use it (the typed power-up knows its user); false
    // leaves the power-up as it is.
    virtual bool GrantTo(engine::GameObject& other) = 0;
    [[nodiscard]] virtual const char* KindName() const = 0;

private:
    std::unique_ptr<AutoCountdown> countdown_;
    RoutineSlot routine_;
    bool hidden_ = false;
};

}  // namespace Gameplay::PowerUps
