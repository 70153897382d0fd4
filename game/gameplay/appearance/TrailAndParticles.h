// Switches a group of trails and particle effects together (the ball's super trail).
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TrailAndParticles : public engine::Component {
public:
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    bool playOnStart = true;

    // Every trail emits and every effect plays.
    void Play();
    // Every trail stops emitting and every effect stops emitting; particles fade out.
    void Stop();
    void CollectFromChildren();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Stop(); }
    void Start() override {
        if (playOnStart) Play();
    }
};
