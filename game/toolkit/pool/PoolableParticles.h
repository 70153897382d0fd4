// A pooled particle effect: plays when switched on, and stops when parked (its particles go
// with the object, which the registry switches off right after).
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/toolkit/pool/Poolable.h"

class PoolableParticles : public engine::Component {
public:
    engine::Ref<Poolable> poolable;                      // found on the object when not set
    engine::Ref<engine::ParticleSystem> particleSystem;  // found on the object when not set
    bool playOnEnable = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { onEnqueue_.Reset(); }

private:
    engine::ScopedSubscription<> onEnqueue_;
};
