// Particle systems, trails, lines and the look-at constraint, stepped frame by frame, and what
// they hand the renderer.
#include <gtest/gtest.h>

#include "engine/anim/LineRenderer.h"
#include "engine/anim/LookAtConstraint.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/FrameData.h"
#include "engine/scene/FrameContributor.h"

using namespace engine;

namespace {

// One frame at 60 per second; the step counts below are chosen against it, so 40 steps are about
// 0.67 s.
constexpr float kDt = 1.0f / 60.0f;

template <class T>
T& MakeOn(const char* name) {
    GameObject& o = GameObject::Create(name);
    // Returned inactive so that the caller can set the fields before switching the object on.
    // Anything that happens on waking, such as playOnAwake, then sees the final values.
    o.SetActive(false);
    T& c = o.AddComponent<T>();
    return c;
}

// Asks each registered contributor for its share and starts from an empty frame, so results of
// separate calls do not add up.
FrameData Collect() {
    FrameData frame;
    for (const FrameContributor* c : FrameContributor::Registered()) c->AddToFrame(frame);
    return frame;
}

TEST(ParticleSystem, EmitsIntoAFixedPoolAndFadesOutAfterStop) {
    Engine engine;
    ParticleSystem& ps = MakeOn<ParticleSystem>("Dust");
    ps.playOnAwake = false;
    ps.maxParticles = 8;
    // Equal minimum and maximum give each particle the same life of 0.5 s, so 40 steps are enough
    // to outlast them all.
    ps.startLifetime = {0.5f, 0.5f};
    ps.rateOverTime = 0;
    ps.gameObject().SetActive(true);
    EXPECT_FALSE(ps.IsAlive());

    ps.Emit(20);  // the pool holds 8
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_EQ(Collect().particles.size(), 8u);
    for (int i = 0; i < 40; ++i) engine.Step(kDt);
    EXPECT_EQ(ps.particleCount(), 0);

    // At 60 per second, six steps of 1/60 s yield about six particles, which stays below the
    // pool's limit of 8.
    ps.rateOverTime = 60;
    ps.Play();
    for (int i = 0; i < 6; ++i) engine.Step(kDt);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    ps.Stop();  // emission ends, the living ones stay until their life is over
    const int left = ps.particleCount();
    engine.Step(kDt);
    // Particles may die during this step but none may be born, so the count can only stay or fall.
    EXPECT_LE(ps.particleCount(), left);
    EXPECT_TRUE(ps.IsAlive());
    for (int i = 0; i < 40; ++i) engine.Step(kDt);
    EXPECT_FALSE(ps.IsAlive());

    ps.Emit(3);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    ps.gameObject().SetActive(false);
    ps.Emit(2);
    EXPECT_TRUE(Collect().particles.empty());  // a disabled effect draws nothing
}

TEST(ParticleSystem, BurstsAndOneShotCycles) {
    Engine engine;
    ParticleSystem& ps = MakeOn<ParticleSystem>("Explosion");
    ps.looping = false;
    ps.duration = 0.5f;
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, 5}, {0.2f, 3}};
    // A life of 2 s outlasts the whole test, so the count shows what was emitted: 5 at the start
    // plus 3 at 0.2 s makes 8.
    ps.startLifetime = {2, 2};
    ps.gameObject().SetActive(true);  // plays on awake: the first burst at once
    EXPECT_EQ(ps.particleCount(), 5);
    for (int i = 0; i < 15; ++i) engine.Step(kDt);
    EXPECT_EQ(ps.particleCount(), 8);
    // Now at 0.75 s, beyond the 0.5 s cycle. A restarted cycle would have fired the first burst
    // again and raised the count above 8.
    for (int i = 0; i < 30; ++i) engine.Step(kDt);
    EXPECT_FALSE(ps.isPlaying());  // one cycle only
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST(TrailRenderer, RecordsMovementForgetsOldPointsAndClears) {
    Engine engine;
    TrailRenderer& trail = MakeOn<TrailRenderer>("Ball");
    trail.time = 0.25f;
    trail.minVertexDistance = 0.1f;
    trail.offset = {0, 0, 0};
    trail.gameObject().SetActive(true);
    // Each move of 0.5 exceeds the minimum distance of 0.1, so each step adds a point. Ten steps
    // take about 0.17 s, less than the 0.25 s a point lives, so none has expired yet.
    for (int i = 0; i < 10; ++i) {
        trail.transform().SetPosition({static_cast<float>(i) * 0.5f, 0, 0});
        engine.Step(kDt);
    }
    EXPECT_EQ(trail.positionCount(), 10);
    const FrameData frame = Collect();
    ASSERT_EQ(frame.ribbons.size(), 1u);
    // The last position set was 9 * 0.5 = 4.5.
    EXPECT_EQ(frame.ribbonPoints.front(), Vector3(4.5f, 0, 0));  // the head first

    for (int i = 0; i < 10; ++i) engine.Step(kDt);  // standing still: nothing new, the oldest go
    EXPECT_LT(trail.positionCount(), 10);
    for (int i = 0; i < 20; ++i) engine.Step(kDt);
    EXPECT_EQ(trail.positionCount(), 1);  // only the point where it stands is young enough

    // Switched off before the jump to x = 9; otherwise that move would record a new point after
    // Clear.
    trail.emitting = false;
    trail.Clear();
    trail.transform().SetPosition({9, 0, 0});
    engine.Step(kDt);
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_TRUE(Collect().ribbons.empty());
}

TEST(LineRenderer, DrawsItsPointsInWorldOrLocalSpace) {
    Engine engine;
    LineRenderer& line = MakeOn<LineRenderer>("Aim");
    // Valid indices are now 0 and 1, so the write to index 7 must neither fail nor enlarge the
    // line.
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 3});
    line.SetPosition(7, {1, 1, 1});  // ignored
    line.useWorldSpace = false;
    line.transform().SetPosition({1, 0, 0});
    line.gameObject().SetActive(true);
    const FrameData frame = Collect();
    ASSERT_EQ(frame.ribbonPoints.size(), 2u);
    // In local space the object's position is added: (0, 0, 3) + (1, 0, 0) = (1, 0, 3).
    EXPECT_EQ(frame.ribbonPoints[1], Vector3(1, 0, 3));
}

TEST(LookAtConstraint, FacesTheWeightedCentreAndKeepsItsRotationWithoutOne) {
    Engine engine;
    LookAtConstraint& look = MakeOn<LookAtConstraint>("Eyes");
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.transform().SetPosition({4, 0, 0});
    b.transform().SetPosition({0, 0, 4});
    look.AddSource({&a.transform(), 1});
    look.AddSource({&b.transform(), 1});
    look.gameObject().SetActive(true);
    engine.Step(kDt);
    // Equal weights put the centre at (2, 0, 2). Seen from the origin that is a diagonal, with 1 /
    // sqrt(2) = 0.7071 on both axes.
    const Vector3 f = look.transform().forward();
    EXPECT_NEAR(f.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(f.z, 0.7071f, 1e-3f);

    // A centre on the object itself gives no direction: the rotation stays, free of NaN.
    a.transform().SetPosition({0, 0, 0});
    // Drops B and leaves A, now at the origin, as the only source.
    look.RemoveSource(1);
    const Quaternion before = look.transform().rotation();
    engine.Step(kDt);
    EXPECT_EQ(look.transform().rotation(), before);
    // An index outside the list is ignored, so the one source remains.
    look.RemoveSource(5);
    EXPECT_EQ(look.sourceCount(), 1);
    // With its only source destroyed the constraint has nothing to face and must keep the last
    // rotation.
    Destroy(a);
    engine.Step(kDt);
    EXPECT_EQ(look.transform().rotation(), before);
}

}  // namespace
