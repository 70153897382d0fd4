// The animator over controllers built in code: parameters, transitions, cross-fades, blends,
// clip sampling and clip events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/ErrorCapture.h"

using namespace engine;

namespace {

// Drives one small character controller through the animator and checks the state it reports, the
// position of a child called Body, the events received and the log. The fixture builds the clips
// first, then the states and transitions that point at them, and Make puts an animator on that
// controller. Tests set parameters or call Play, then advance time with Evaluate, so the order and
// size of the steps decide which rule fires. The last test leaves the fixture aside and spoils a
// minimal controller in one way per case to read the error Prepare gives.
AnimatorStateDef State(const char* name, AnimationClip* clip) {
    AnimatorStateDef s;
    s.name = name;
    s.clip = clip;
    return s;
}

// The clip stays unset: the motions come from the list instead, mixed by the value of the named
// float parameter, with each motion at its own point along it.
AnimatorStateDef Blend(const char* name, const char* parameter, std::vector<MotionDef> motions) {
    AnimatorStateDef s;
    s.name = name;
    s.blendParameter = parameter;
    s.motions = std::move(motions);
    return s;
}

AnimationEvent Event(float time, const char* function, int value = 0) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    e.intParameter = value;
    return e;
}

// A clip that moves "Body" along x from `from` to `to` over `length` seconds.
std::unique_ptr<AnimationClip> Slide(const char* name, float from, float to, float length,
                                     bool loop, std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(name);
    clip->length = length;
    clip->loop = loop;
    // Just x gets keys, as pairs of time and value. With none for y the body must keep its rest
    // height, which the tests check as 0.5.
    clip->AddTrack("Body", TrackProperty::Position).x = LinearKeys({{0, from}, {length, to}});
    clip->events = std::move(events);
    return clip;
}

class Receiver : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> calls;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        // Returning false means nobody took the event, and the animator answers that with a
        // warning. The Footstep check relies on it.
        if (e.functionName != "ExplosionParticles") return false;
        calls.push_back(e.functionName + ":" + std::to_string(e.intParameter));
        return true;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    AnimatorTest() {
        idle = Slide("Idle", 0, 0, 1, true);
        walk = Slide("Walk", 0, 2, 1, true);
        run = Slide("Run", 0, 4, 1, true);
        // The event sits midway in a 0.5 s clip, so a test can stop short of it, step over it and
        // then run past the end.
        win = Slide("Win", 10, 10, 0.5f, false, {Event(0.25f, "ExplosionParticles", 7)});
        controller.SetName("Character");
        controller.parameters = {
            {"moving", "Bool"}, {"stickForce", "Float"}, {"win", "Trigger"}, {"dance", "Int"}};
        // No default state is named, so a fresh animator starts in the first one listed, Idle. The
        // states hold pointers to the clips, which therefore have to be made before this.
        controller.states = {State("Idle", idle.get()),
                             Blend("Move", "stickForce", {{walk.get(), 0}, {run.get(), 1}}),
                             State("Win", win.get()), State("Dance", run.get())};
        // An empty source name means any state. After the conditions come the exit time switch,
        // the exit time in clip lengths and the cross-fade in seconds. When win and moving hold
        // together, as in the restart test, the Win rule is the one taken.
        controller.transitions = {
            {"", "Win", {{"win", "If"}}, false, 1, 0},
            {"Idle", "Move", {{"moving", "If"}}, false, 1, 0.5f},
            {"Move", "Idle", {{"moving", "IfNot"}}, false, 1, 0},
            {"Win", "Dance", {{"dance", "Equals", 3}}, true, 1, 0},
        };
    }

    // Builds the object while it is inactive, so the animator finds its controller, the Body child
    // and the receiver in place when it is switched on. The controller is passed by address, so a
    // test can still change a rule afterwards.
    Animator& Make() {
        GameObject& root = GameObject::Create("Character");
        root.SetActive(false);
        body = &GameObject::Create("Body", root.transform()).transform();
        body->SetLocalPosition({0, 0.5f, 0});
        receiver = &root.AddComponent<Receiver>();
        Animator& a = root.AddComponent<Animator>();
        a.controller = &controller;
        root.SetActive(true);
        return a;
    }

    Engine engine_;
    std::unique_ptr<AnimationClip> idle, walk, run, win;
    AnimatorController controller;
    Transform* body = nullptr;
    Receiver* receiver = nullptr;
    testsupport::CapturedLog log;
};

TEST_F(AnimatorTest, ParametersReadBackByTypeAndUnknownNamesWarnOnce) {
    Animator& a = Make();
    a.SetBool("moving", true);
    a.SetFloat("stickForce", 0.25f);
    a.SetInteger("dance", 9);
    EXPECT_TRUE(a.GetBool("moving"));
    EXPECT_FLOAT_EQ(a.GetFloat("stickForce"), 0.25f);
    EXPECT_EQ(a.GetInteger("dance"), 9);
    EXPECT_TRUE(a.HasParameter("win"));
    EXPECT_FALSE(a.HasParameter("velocity"));
    // Two writes and one read of the unknown name leave a single log line, and the read gives 0
    // instead of the value last written.
    a.SetFloat("velocity", 3);
    a.SetFloat("velocity", 4);
    EXPECT_EQ(a.GetFloat("velocity"), 0.0f);
    EXPECT_EQ(log.Count("'velocity' does not exist"), 1);
}

TEST_F(AnimatorTest, TransitionsFollowConditionsAndTriggersAreConsumed) {
    Animator& a = Make();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(body->localPosition(), Vector3(0, 0.5f, 0));  // rest values where not animated
    a.SetBool("moving", true);
    // The new state's name is reported as soon as the 0.5 s fade starts. The next step brings the
    // total to 0.6 s, which ends the fade.
    a.Evaluate(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Move");
    EXPECT_TRUE(a.IsInTransition());
    a.Evaluate(0.5f);
    EXPECT_FALSE(a.IsInTransition());

    a.SetTrigger("win");  // any state
    a.Evaluate(0.01f);
    EXPECT_EQ(a.CurrentStateName(), "Win");
    EXPECT_FALSE(a.GetBool("win"));  // consumed
    a.Evaluate(0.01f);
    EXPECT_EQ(a.CurrentStateName(), "Win");  // not entered again

    // Exit time and a number condition: the dance waits for the clip's end.
    a.SetInteger("dance", 3);
    // About 0.22 s into the 0.5 s clip the dance condition already holds, but the exit time still
    // keeps the rule from firing.
    a.Evaluate(0.2f);
    EXPECT_EQ(a.CurrentStateName(), "Win");
    a.Evaluate(0.4f);
    // The step before went past the clip's end, at about 0.62 s. This small one gives the animator
    // another look at its rules.
    a.Evaluate(0.01f);
    EXPECT_EQ(a.CurrentStateName(), "Dance");
}

TEST_F(AnimatorTest, ClipsSampleLoopHoldAndBlendAlongTheParameter) {
    Animator& a = Make();
    // Without this the rule from Move back to Idle would hold, and the blend could not be sampled.
    a.SetBool("moving", true);
    a.Play("Move");
    struct Case {
        float stickForce;
        float dt;
        float x;
    };
    // Normalized time advances by dt / blended length (1 s here); walk goes 0->2, run 0->4.
    const Case cases[] = {{0.0f, 0.25f, 0.5f},
                          {1.0f, 0.25f, 2.0f},
                          {0.5f, 0.25f, 2.25f},
                          {0.5f, 0.5f, 0.75f}};  // wraps: 1.25 -> 0.25 of a loop
    // The cases build on each other, so their order matters: the clock reads 0.25, 0.5, 0.75 and
    // then 1.25. In the third, walk is at 1.5 and run at 3, and half of each gives 2.25; in the
    // fourth they are at 0.5 and 1, which gives 0.75.
    for (const Case& c : cases) {
        a.SetFloat("stickForce", c.stickForce);
        a.Evaluate(c.dt);
        EXPECT_NEAR(body->localPosition().x, c.x, 1e-4f) << c.stickForce << " " << c.dt;
        EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-5f);  // the y axis has no keys: rest
    }
    // A clip that does not loop holds its last pose.
    a.Play("Win");
    a.Evaluate(3.0f);
    EXPECT_NEAR(body->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadesBlendThePreviousPoseIn) {
    Animator& a = Make();
    a.Play("Move");
    a.SetFloat("stickForce", 1);
    a.Evaluate(0.5f);  // run at x = 2
    // Changed after Make, so the animator has to read the duration from the controller when the
    // rule fires. At 1 s, the next step of 0.5 lands halfway through the fade.
    controller.transitions[0].duration = 1.0f;
    a.SetTrigger("win");
    a.Evaluate(0.5f);  // halfway from run (its loop back at x = 0) to win (x = 10)
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_NEAR(body->localPosition().x, 5.0f, 1e-3f);
    // 0.5 + 0.6 s is past the 1 s fade, so nothing of the earlier pose is left in the result.
    a.Evaluate(0.6f);
    EXPECT_NEAR(body->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ClipEventsCallTheNamedMethodOncePerPass) {
    Animator& a = Make();
    a.Play("Win");
    a.Evaluate(0.2f);
    EXPECT_TRUE(receiver->calls.empty());
    a.Evaluate(0.1f);  // passes 0.25 s
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"ExplosionParticles:7"});
    a.Evaluate(1.0f);  // past the end of a clip that does not loop: no second call
    EXPECT_EQ(receiver->calls.size(), 1u);

    // In a looping clip the event comes every cycle; one nobody takes is a warning.
    walk->events = {Event(0.5f, "Footstep")};
    a.SetBool("moving", true);
    a.Play("Move");
    // With stickForce at 0 the walk clip has the full weight. The steps end at 0.6 and 1.6 s and
    // so cross 0.5 and 1.5, hence two warnings: unlike an unknown parameter, an untaken event is
    // reported again.
    a.Evaluate(0.6f);
    a.Evaluate(1.0f);
    EXPECT_EQ(log.Count("'Footstep'"), 2);
}

TEST_F(AnimatorTest, RestartGoesBackToTheFirstStateAndTheDefaults) {
    Animator& a = Make();
    a.SetBool("moving", true);
    a.SetFloat("stickForce", 1);
    a.SetTrigger("win");
    a.Evaluate(0.3f);
    a.SetInteger("dance", 3);
    // 0.3 + 0.4 s passes the end of the 0.5 s Win clip while dance is 3, which opens the way to
    // Dance.
    a.Evaluate(0.4f);
    a.Evaluate(0.01f);
    ASSERT_EQ(a.CurrentStateName(), "Dance");
    a.SetTrigger("win");                     // pending when the object went back to its pool
    controller.transitions[0].duration = 1;  // and a cross-fade would be running
    a.Evaluate(0.01f);
    ASSERT_TRUE(a.IsInTransition());
    // The trigger set above was used up in starting the fade. This one is still pending when
    // Restart runs.
    a.SetTrigger("win");

    a.Restart();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_FLOAT_EQ(a.CurrentNormalizedTime(), 0.0f);
    EXPECT_FALSE(a.GetBool("moving"));
    EXPECT_FALSE(a.GetBool("win"));
    EXPECT_EQ(a.GetFloat("stickForce"), 0.0f);
    EXPECT_EQ(a.GetInteger("dance"), 0);
    EXPECT_EQ(body->localPosition(), Vector3(0, 0.5f, 0));  // the rest pose, written at once
    // A leftover win would lead to Win on this step, and a leftover moving to Move.
    a.Evaluate(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");  // no trigger was left to fire
}

TEST(AnimatorControllerContent, MistakesAreContentErrorsNamingTheController) {
    AnimationClip clip;
    clip.SetName("Clip");
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"no states", [](AnimatorController& c) { c.states.clear(); }, "no states"},
        {"unknown default", [](AnimatorController& c) { c.defaultState = "Sleep"; },
         "no state \"Sleep\""},
        {"unknown target",
         [](AnimatorController& c) {
             c.transitions.push_back({"A", "B", {{"go", "If"}}});
         },
         "no state \"B\""},
        {"unknown parameter",
         [](AnimatorController& c) {
             c.transitions.push_back({"A", "A", {{"speed", "Greater"}}});
         },
         "unknown parameter \"speed\""},
        {"bad mode",
         [](AnimatorController& c) {
             c.transitions.push_back({"A", "A", {{"go", "Sometimes"}}});
         },
         "unknown condition mode"},
        {"bad type", [](AnimatorController& c) { c.parameters[0].type = "Text"; },
         "unknown parameter type"},
        {"blend along a bool",
         [&](AnimatorController& c) {
             c.states.push_back(Blend("M", "go", {{&clip, 0}}));
         },
         "not a float parameter"},
        {"state without a clip",
         [](AnimatorController& c) { c.states.push_back(State("Empty", nullptr)); }, "has no clip"},
    };
    for (const Case& k : cases) {
        // Each case starts from a fresh controller with one bool and one state that has a clip, so
        // the message can be put down to the one thing spoiled.
        AnimatorController c;
        c.SetName("Broken");
        c.parameters = {{"go", "Bool"}};
        c.states = {State("A", &clip)};
        k.spoil(c);
        const std::string what = testsupport::ErrorOf([&] { c.Prepare(); });
        EXPECT_NE(what.find("AnimatorController \"Broken\""), std::string::npos) << what;
        EXPECT_NE(what.find(k.message), std::string::npos) << k.name << ": " << what;
    }
    // A clip checks itself as well: a procedural name that nothing is registered under makes its
    // own Prepare throw.
    AnimationClip bad;
    bad.SetName("Bad");
    bad.procedural = "nothing_registered";
    EXPECT_THROW(bad.Prepare(), GameError);
}

}  // namespace
