// A character's life, which can end once. A death shakes the camera, tells the character's own
// listeners (OnDead) and then the game's (the static OnAnyDead, on which the level is decided),
// and after timeToShowTomb a tomb from the tomb pool rises where the character stood.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/toolkit/CoreExtentions.h"
#include "game/toolkit/ILive.h"

namespace Pooling::Poolers {
class SetPooler;
}
class SelfPoolable;

class Killable : public engine::Component, public ILive {
public:
    // What happens to the character's own object at its death.
    enum class Type : std::int32_t { None = 0, Destroy = 1, Pool = 2 };

    // Every death, after the dying character's own OnDead.
    static engine::Event<Killable*>& OnAnyDead() { return *onAnyDead_; }

    engine::Event<> OnDead;
    engine::Event<> OnTombAppear;

    float timeToShowTomb = 0;
    float shakeAmplitudeOnDead = 1.2f;
    float shakeFrequencyOnDead = 3;
    float shakeDuration = 1;
    engine::Ref<Pooling::Poolers::SetPooler> tombPool;
    Type response = Type::None;
    engine::Ref<SelfPoolable> selfPoolable;  // used when response is Pool
    bool isInvulnerable = false;
    bool setAliveOnEnable = true;

    [[nodiscard]] bool IsAlive() const override { return isAlive_; }
    [[nodiscard]] bool IsInvulnerable() const { return isInvulnerable; }
    [[nodiscard]] bool ShouldPool() const { return response == Type::Pool; }

    // The death; nothing happens to a dead or invulnerable character.
    void Kill();
    void SetInvulnerable(bool value) { isInvulnerable = value; }
    // Places a tomb at the character's position (the delayed step of Kill).
    void TombAppear();
    // Cancels the pending tomb.
    void CancelTombAppear();

    // A response outside the three kinds is refused when the content is read.
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The gameplay camera's death shake, when the level has a camera controller.
    void ShakeCamera() const;

    bool isAlive_ = true;
    RoutineSlot tombRoutine_;

    static inline engine::Static<engine::Event<Killable*>> onAnyDead_{};
};
