/*
 * Ties a particle system to pooling: Awake finds the parts and listens for parking, and OnEnable
 * starts the effect.
 */
#include "game/toolkit/pool/PoolableParticles.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

void PoolableParticles::Awake() {
    // References set in content are kept; only missing ones are looked up. Without a Poolable the
    // effect still plays but does not react to parking.
    if (!poolable) poolable = GetComponent<Poolable>();
    if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
    if (Poolable* p = poolable.Get()) {
        onEnqueue_ = {p->OnEnqueue, [this] {
                          // Switching on may run OnEnable and start the effect, so the stop and
                          // clear must follow it.
                          gameObject().SetActive(true);
                          if (engine::ParticleSystem* ps = particleSystem.Get()) {
                              ps->Stop();
                              ps->Clear();
                          }
                      }};
    }
}

void PoolableParticles::OnEnable() {
    if (!playOnEnable) return;
    if (engine::ParticleSystem* ps = particleSystem.Get()) {
        // Stopping first makes Play start a new run even if the system is already playing.
        ps->Stop();
        ps->Play();
    }
}

void PoolableParticles::Fields(engine::FieldVisitor& v) {
    v.Field("poolable", poolable);
    v.Field("particleSystem", particleSystem);
    v.Field("playOnEnable", playOnEnable);
}
