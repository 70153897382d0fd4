// An animator's state machine as content ("AnimatorController" assets): named parameters with
// their types and defaults, states that play a clip (or blend clips along a float parameter),
// and transitions with conditions, an optional exit time and a cross-fade.
//
//   { "type": "AnimatorController", "fields": {
//       "parameters": [ { "name": "moving", "type": "Bool" }, { "name": "win", "type": "Trigger" }
//       ], "defaultState": "Idle", "states": [ { "name": "Idle", "clip": "CharacterIdle" },
//                   { "name": "Move", "blendParameter": "stickForce",
//                     "motions": [ { "clip": "CharacterWalk", "threshold": 0 },
//                                  { "clip": "CharacterRun", "threshold": 1 } ] } ],
//       "transitions": [ { "from": "Idle", "to": "Move", "duration": 0.15,
//                          "conditions": [ { "parameter": "moving", "mode": "If" } ] },
//                        { "from": "", "to": "Win", ... } ] } }      ("" is any state)
//
// Parameter types: "Float", "Int", "Bool", "Trigger". Condition modes: "If", "IfNot" (bools and
// triggers), "Greater", "Less", "Equals", "NotEqual" (numbers, against `threshold`).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
    std::string name;
    std::string type = "Float";
    float defaultValue = 0;  // bools and triggers: non-zero is set

    AnimatorParameterType Type() const;
    template <class V>
    void Fields(V& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("default", defaultValue);
    }
};

struct MotionDef {
    Ref<AnimationClip> clip;
    float threshold = 0;
    template <class V>
    void Fields(V& v) {
        v.Field("clip", clip);
        v.Field("threshold", threshold);
    }
};

struct AnimatorStateDef {
    std::string name;
    Ref<AnimationClip> clip;         // a single clip, or
    std::string blendParameter;      // a float parameter along which
    std::vector<MotionDef> motions;  // these clips blend (by threshold, ascending)
    float speed = 1;
    template <class V>
    void Fields(V& v) {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("blendParameter", blendParameter);
        v.Field("motions", motions);
        v.Field("speed", speed);
    }
};

struct ConditionDef {
    std::string parameter;
    std::string mode = "If";
    float threshold = 0;
    ConditionMode Mode() const;
    template <class V>
    void Fields(V& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

struct TransitionDef {
    std::string from;  // "" for any state
    std::string to;
    std::vector<ConditionDef> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of `from` (1 = the end of its clip)
    float duration = 0.1f;             // cross-fade, seconds
    bool canTransitionToSelf = false;  // any-state transitions only
    template <class V>
    void Fields(V& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
        v.Field("canTransitionToSelf", canTransitionToSelf);
    }
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameterDef> parameters;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDef> states;
    std::vector<TransitionDef> transitions;

    void Fields(FieldVisitor& v) override;

    // Checks names, types and clips once; a content error names the controller and the piece.
    void Prepare();
    [[nodiscard]] int StateIndex(const std::string& name) const;  // -1 when unknown
    [[nodiscard]] int ParameterIndex(const std::string& name) const;
    [[nodiscard]] int DefaultStateIndex() const;

private:
    bool prepared_ = false;
};

}  // namespace engine
