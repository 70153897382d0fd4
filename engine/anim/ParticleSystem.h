// A particle effect: emits camera-facing particles from a shape at its object, moves them with
// speed, gravity and drag, and fades their colour and size over their life. Particles live in a
// fixed pool of `maxParticles` that is filled once and reused (an emission with the pool full
// takes nothing), so a running effect allocates nothing.
//
// Play starts emission (over `duration`, looping or once, with bursts at their times); Stop
// ends emission and lets the living particles fade; Clear removes them; Emit(n) adds n at once,
// playing or not. The renderer draws them through the frame builder (FrameContributor).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/render/FrameData.h"
#include "engine/scene/FrameContributor.h"

namespace engine {

enum class EmitterShape { Sphere = 0, Hemisphere = 1, Cone = 2, Circle = 3 };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    template <class V>
    void Fields(V& v) {
        v.Field("time", time);
        v.Field("count", count);
    }
};

class ParticleSystem : public Component, public FrameContributor {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;           // seconds of one emission cycle
    Vector2 startLifetime{1, 1};     // seconds, a range
    Vector2 startSpeed{1, 2};        // world units per second, a range
    Vector2 startSize{0.2f, 0.3f};   // world units, a range
    float endSizeMultiplier = 1.0f;  // size at the end of life, times the start size
    Vector2 startSpin{0, 0};         // radians per second, a range
    Gradient colorOverLifetime;      // multiplies startColor
    Color startColor = Color::White();
    float gravity = 0;        // world units per second squared, downwards
    float drag = 0;           // velocity lost per second, as a fraction
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0.5f;   // emitter size, world units
    float coneAngle = 25;  // degrees from the object's up, for Cone
    ParticleShape particleShape = ParticleShape::SoftDot;
    bool additive = true;
    bool worldSpace = true;  // particles stay where they were emitted when the object moves
    int maxParticles = 64;

    void Fields(FieldVisitor& v) override;

    void Play();
    void Stop();   // emission ends; living particles fade out
    void Clear();  // removes every particle
    void Emit(int count);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return playing_; }
    // Playing, or particles still alive.
    [[nodiscard]] bool IsAlive() const { return playing_ || alive_ > 0; }
    [[nodiscard]] int particleCount() const { return alive_; }

    // Advances the effect by `dt` seconds (Update calls it with the frame's game time).
    void Simulate(float dt);
    void AddToFrame(FrameData& frame) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Simulate(Time::deltaTime()); }

private:
    struct Live {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        float rotation = 0;
        float spin = 0;
        bool alive = false;
    };
    void Spawn();

    std::vector<Live> pool_;
    int alive_ = 0;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
