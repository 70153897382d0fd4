/*
 * Drives a list of particle effects, by direct calls and by two game events. A level start stops
 * and empties them; leaving the win state just stops them. The subscriptions last from Awake to
 * OnDestroy, and the loops over the list skip null entries.
 */
#include "game/gameplay/FireworksController.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "game/gameplay/GameplayEvents.h"

void FireworksController::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("particleSystems", particleSystems);
}

void FireworksController::Awake() {
    MonoSingleton::Awake();
    start_ = {GameplayEvents::OnGameplayStart(), [this] {
                  // Stopping alone would let living sparks fade on into the new level, hence the
                  // Clear after it.
                  Stop();
                  for (const auto& ref : particleSystems) {
                      if (engine::ParticleSystem* effect = ref.Get()) effect->Clear();
                  }
              }};
    winExit_ = {GameplayEvents::OnWinExit(), [this] { Stop(); }};
}

void FireworksController::OnDestroy() {
    start_.Reset();
    winExit_.Reset();
    MonoSingleton::OnDestroy();
}

void FireworksController::Play() {
    for (const auto& ref : particleSystems) {
        engine::ParticleSystem* effect = ref.Get();
        if (!effect) continue;
        // An effect on a switched-off object would not show, so the object goes on first.
        if (!effect->gameObject().activeSelf()) effect->gameObject().SetActive(true);
        effect->Play();
    }
}

void FireworksController::PlayAt(const engine::Vector3& position) {
    transform().SetPosition(position);
    Play();
}

void FireworksController::Stop() {
    for (const auto& ref : particleSystems) {
        if (engine::ParticleSystem* effect = ref.Get()) effect->Stop();
    }
}

bool FireworksController::IsPlaying() const {
    for (const auto& ref : particleSystems) {
        const engine::ParticleSystem* effect = ref.Get();
        // A switched-off effect does not count, even with sparks left.
        if (effect && effect->isActiveAndEnabled() && effect->IsAlive()) return true;
    }
    return false;
}
