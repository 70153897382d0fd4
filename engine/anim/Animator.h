// Plays an AnimatorController on its object: parameters by name (float, int, bool, trigger),
// the current state and its transitions, clip sampling onto the objects the clips name, and
// clip events.
//
// Each frame, after the game's Update (in LateUpdate): transitions are checked (any-state ones
// first, then the current state's, in content order; the first whose conditions hold is taken
// and consumes the triggers it read), the playing states advance by the frame's game time, and
// the pose is written: every object that some clip of the controller animates gets the blended
// value of the playing states, or its rest value (as it was when the animator awoke) where a
// state does not animate it. A rotation track sets the whole rotation (axes without keys read 0).
//
// Events: when playback of the state's main clip (the heaviest of a blend) passes an event's
// time, every component on the animator's object that implements IAnimationEventReceiver is
// offered it by function name; an event no one takes is logged as a warning.
//
// Unknown parameter names are logged once per animator and ignored.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when the receiver has a method of that name (and ran it).
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    float speed = 1.0f;  // playback speed of every state

    void Fields(FieldVisitor& v) override;

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    [[nodiscard]] int GetInteger(const std::string& name) const;
    [[nodiscard]] bool GetBool(const std::string& name) const;  // triggers: set and not consumed
    [[nodiscard]] bool HasParameter(const std::string& name) const;

    // Jumps to a state (no cross-fade); unknown names are logged and ignored.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    [[nodiscard]] const std::string& CurrentStateName() const;
    [[nodiscard]] bool IsInState(const std::string& name) const {
        return CurrentStateName() == name;
    }
    // Time in the current state in lengths of its clip (1 = one play through).
    [[nodiscard]] float CurrentNormalizedTime() const { return current_.time; }
    [[nodiscard]] bool IsInTransition() const {
        return fadeDuration_ > 0 && fadeTime_ < fadeDuration_;
    }
    // The main clip of the current state (null before the animator awoke).
    [[nodiscard]] const AnimationClip* CurrentClip() const;

    // Advances by `dt` seconds and writes the pose; LateUpdate calls it with the frame's game
    // time (tests may call it directly).
    void Evaluate(float dt);
    // Binds the controller's clips to the objects below again (after changing the hierarchy).
    void Rebind();
    // Starts over as if just awoken: every parameter at its default, the default state from
    // its beginning, no cross-fade, and the pose written at once (a pooled object coming back).
    void Restart();

protected:
    void Awake() override;
    void LateUpdate() override { Evaluate(Time::deltaTime()); }

private:
    struct Binding {
        Ref<Transform> target;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restScale{1.0f};
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Playing {
        int state = -1;
        float time = 0;     // normalized
        bool fresh = true;  // events at time 0 fire on the first step
    };

    int Param(const std::string& name) const;
    void Prepare();
    void Enter(int state, float normalizedTime);
    bool CheckTransitions();
    bool ConditionsHold(const TransitionDef& t) const;
    void ConsumeTriggers(const TransitionDef& t);
    // The state's clips and their weights (one entry for a single clip).
    void Motions(int state, std::vector<std::pair<const AnimationClip*, float>>& out) const;
    float StateLength(int state) const;
    void Advance(Playing& p, float dt, bool fireEvents);
    void FireEvents(const AnimationClip& clip, float fromSeconds, float toSeconds, bool fresh);
    void SampleState(const Playing& p, std::vector<Pose>& out);
    void SampleClip(const AnimationClip& clip, float seconds, float weight, std::vector<Pose>& out);
    int BindingIndex(const std::string& path);

    std::vector<float> values_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<int>> trackBindings_;  // per clip (in clips_ order), per track
    std::vector<const AnimationClip*> clips_;
    Playing current_;
    Playing previous_;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    std::vector<Pose> poseA_, poseB_, scratch_;
    std::vector<std::pair<const AnimationClip*, float>> motions_;
    mutable std::vector<std::pair<const AnimationClip*, float>> lengthMotions_;
    mutable std::set<std::string> warned_;
    bool prepared_ = false;
};

}  // namespace engine
