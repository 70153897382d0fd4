/*
 * Waits for the Killable on the same object to announce its tomb, then takes an effect from the
 * pool, places it and restarts its particle systems.
 */
#include "game/gameplay/DeadParticles.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/Killable.h"
#include "game/toolkit/pool/SetPooler.h"

void DeadParticles::Awake() {
    killable_ = GetComponent<Killable>();
    if (Killable* killable = killable_.Get()) {
        tombAppear_ = {killable->OnTombAppear, [this] { OnTombAppear(); }};
    } else {
        engine::Log::Warning("DeadParticles " + gameObject().GetName() + ": no Killable");
    }
}

void DeadParticles::OnTombAppear() {
    auto* from = pool.Get();
    if (!from) return;
    // When the pool hands out nothing, the tomb appears without a burst.
    if (Poolable* burst = from->Dequeue()) {
        // Placed before activation, so whatever starts on activation starts at the tomb.
        burst->transform().SetPosition(transform().position());
        burst->gameObject().SetActive(true);
        // A reused effect has played before: it starts over, bursts included.
        for (engine::ParticleSystem* effect :
             burst->gameObject().GetComponentsInChildren<engine::ParticleSystem>(false)) {
            effect->Stop();
            // Removes particles left from the last use, which stopping alone can leave alive.
            effect->Clear();
            effect->Play();
        }
    }
}

void DeadParticles::Fields(engine::FieldVisitor& v) {
    v.Field("pool", pool);
}
