/*
 * Drives two lists, trails and particle systems, with one switch. Awake stops everything first, so
 * effects saved as running begin off, and Start then turns them on if playOnStart is set.
 */
#include "game/gameplay/appearance/TrailAndParticles.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

void TrailAndParticles::Play() {
    for (const auto& t : trails) {
        if (t) t->emitting = true;
    }
    for (const auto& p : particleSystems) {
        if (p) p->Play();
    }
}

void TrailAndParticles::Stop() {
    for (const auto& t : trails) {
        if (t) t->emitting = false;
    }
    for (const auto& p : particleSystems) {
        if (p) p->Stop();
    }
}

void TrailAndParticles::CollectFromChildren() {
    // Both lists are rebuilt from scratch, inactive children included, so entries set by hand are
    // lost.
    trails.clear();
    particleSystems.clear();
    for (auto* t : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
        trails.emplace_back(t);
    for (auto* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particleSystems.emplace_back(p);
    }
}

void TrailAndParticles::Fields(engine::FieldVisitor& v) {
    v.Field("trails", trails);
    v.Field("particleSystems", particleSystems);
    v.Field("playOnStart", playOnStart);
}
