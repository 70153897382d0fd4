/*
 * Runs a particle effect on a pool of reusable slots. Play and Simulate decide how many particles
 * are due and pass the number to Emit, which has Spawn fill one dead slot for each. Simulate ages
 * and moves the living ones and frees those that expire, and AddToFrame turns the rest into draw
 * data. alive_ mirrors the number of slots marked alive, so a change to the flag must go with a
 * change to the count.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The ends may come in either order, and equal ends return the value without drawing a random
// number.
float RangeValue(const Vector2& r) {
    return r.x == r.y ? r.x : Random::Range(std::min(r.x, r.y), std::max(r.x, r.y));
}

// Equal bands of height on a sphere have equal area, so a uniform height and a uniform angle give
// an even spread. The height goes into y.
Vector3 RandomUnit() {
    // Uniform on the sphere.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", looping);
    v.Field("duration", duration);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("endSizeMultiplier", endSizeMultiplier);
    v.Field("startSpin", startSpin);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("startColor", startColor);
    v.Field("gravity", gravity);
    v.Field("drag", drag);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shape", shape);
    v.Field("radius", radius);
    v.Field("coneAngle", coneAngle);
    v.Field("particleShape", particleShape);
    v.Field("additive", additive);
    v.Field("worldSpace", worldSpace);
    v.Field("maxParticles", maxParticles);
}

void ParticleSystem::Awake() {
    maxParticles = std::clamp(maxParticles, 0, 4096);
    // The pool must exist before Play, because bursts at time 0 spawn at once and would find no
    // slot in an empty pool.
    pool_.assign(static_cast<std::size_t>(maxParticles), Live{});
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    RegisterContributor();
}

void ParticleSystem::OnDisable() {
    UnregisterContributor();
}

void ParticleSystem::Play() {
    // Calling this during playback changes nothing; the cycle does not restart. Particles left
    // from an earlier run stay alive.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go out at once, so an effect played for one frame still shows them.
    for (const ParticleBurst& b : bursts) {
        if (b.time <= 0) Emit(b.count);
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    for (Live& p : pool_) p.alive = false;
    alive_ = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Takes the first dead slot by linear search, so a slot's position says nothing about the
    // particle's age.
    const auto slot =
        std::find_if(pool_.begin(), pool_.end(), [](const Live& p) { return !p.alive; });
    if (slot == pool_.end()) return;
    Live& p = *slot;
    Vector3 dir{0, 1, 0};
    Vector3 offset{0.0f};
    switch (shape) {
        case EmitterShape::Sphere:
            dir = RandomUnit();
            offset = dir * (radius * Random::Value());
            break;
        case EmitterShape::Hemisphere:
            dir = RandomUnit();
            // Mirrors the lower half upwards, which keeps the spread even over the dome.
            dir.y = std::abs(dir.y);
            offset = dir * (radius * Random::Value());
            break;
        case EmitterShape::Cone: {
            const float a = Random::Range(0.0f, 6.2831853f);
            const float tilt = Random::Range(0.0f, coneAngle) * kDeg2Rad;
            dir = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
            // The square root spreads particles evenly over the disc: a draw of 0.25 gives half
            // the radius, which encloses a quarter of the area. Sharing the angle with `dir` makes
            // the particles fan outwards.
            const float r = radius * std::sqrt(Random::Value());
            offset = {r * std::cos(a), 0, r * std::sin(a)};
            break;
        }
        case EmitterShape::Circle: {
            const float a = Random::Range(0.0f, 6.2831853f);
            dir = {std::cos(a), 0, std::sin(a)};
            offset = dir * radius;
            break;
        }
    }
    const Transform& t = transform();
    const Quaternion rot = t.rotation();
    // In world space the object's rotation and position are applied once, here. Otherwise the
    // particle stays in object space and AddToFrame transforms it on each draw.
    p.position = worldSpace ? t.position() + rot * offset : offset;
    p.velocity = (worldSpace ? rot * dir : dir) * RangeValue(startSpeed);
    p.age = 0;
    // The floor keeps the age / lifetime division in AddToFrame away from zero.
    p.lifetime = std::max(0.01f, RangeValue(startLifetime));
    p.size = RangeValue(startSize);
    p.rotation = Random::Range(0.0f, 6.2831853f);
    p.spin = RangeValue(startSpin);
    p.alive = true;
    ++alive_;
}

void ParticleSystem::Simulate(float dt) {
    if (pool_.empty() && maxParticles > 0)
        pool_.assign(static_cast<std::size_t>(maxParticles), Live{});
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    for (Live& p : pool_) {
        if (!p.alive) continue;
        p.age += dt;
        // Expiry runs before emission, so a slot freed here can be filled again in the same step.
        if (p.age >= p.lifetime) {
            p.alive = false;
            --alive_;
            continue;
        }
        p.velocity.y -= gravity * dt;
        // Without the floor a long step would reverse the motion: drag 5 with dt 0.3 gives a
        // factor of -0.5.
        if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    if (!playing_) return;
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const ParticleBurst& b : bursts) {
        // Open at the start and closed at the end, so consecutive steps do not fire a burst twice,
        // and those Play sent at time 0 are not repeated.
        if (b.time > before && b.time <= cycleTime_) Emit(b.count);
    }
    // Carries the fraction over: at 10 per second and dt 0.25, the debt of 2.5 emits 2 and keeps
    // 0.5, and the next step emits 3.
    emitDebt_ += rateOverTime * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (cycleTime_ >= duration) {
        if (looping) {
            // Keeps the overshoot: with duration 1, a time of 1.05 becomes 0.05. Bursts up to 0.05
            // go out now, since the next step looks only beyond that. The minimum avoids a
            // remainder by zero.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            for (const ParticleBurst& b : bursts) {
                if (b.time <= cycleTime_) Emit(b.count);
            }
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::AddToFrame(FrameData& frame) const {
    if (alive_ == 0) return;
    const Matrix4 local = worldSpace ? Matrix4(1.0f) : transform().localToWorldMatrix();
    for (const Live& p : pool_) {
        if (!p.alive) continue;
        const float life = p.age / p.lifetime;
        Particle out;
        out.position = worldSpace ? p.position : Vector3(local * Vector4(p.position, 1.0f));
        // Linear in life: a multiplier of 0.5 gives 0.75 of the start size at half life.
        out.size = p.size * (1.0f + (endSizeMultiplier - 1.0f) * life);
        out.rotation = p.rotation;
        const Color g = colorOverLifetime.Evaluate(life);
        out.color = {startColor.r * g.r, startColor.g * g.g, startColor.b * g.b,
                     startColor.a * g.a};
        out.shape = particleShape;
        out.additive = additive;
        frame.AddParticle(out);
    }
}

}  // namespace engine
