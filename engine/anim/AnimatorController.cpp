/*
 * Turns the strings of an animator asset into enums and indexes, and checks the asset as a whole
 * before use. Prepare drives the rest: it resolves names through the index lookups, parses type
 * and mode strings, prepares the clips and sorts the blend motions. The lookups are linear
 * searches that also work before Prepare, but unique names and ordered motions are only
 * established once it has succeeded.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"

namespace engine {

// Matches the spelling exactly, case included, and parses again on each call. An unknown word
// throws, which Prepare uses to reject it early.
AnimatorParameterType AnimatorParameterDef::Type() const {
    if (type == "Float") return AnimatorParameterType::Float;
    if (type == "Int") return AnimatorParameterType::Int;
    if (type == "Bool") return AnimatorParameterType::Bool;
    if (type == "Trigger") return AnimatorParameterType::Trigger;
    throw GameError("unknown parameter type \"" + type + "\"");
}

ConditionMode ConditionDef::Mode() const {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
    for (const auto& [name, m] : kModes) {
        if (mode == name) return m;
    }
    throw GameError("unknown condition mode \"" + mode + "\"");
}

void AnimatorController::Fields(FieldVisitor& v) {
    v.Field("parameters", parameters);
    v.Field("defaultState", defaultState);
    v.Field("states", states);
    v.Field("transitions", transitions);
}

int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// An empty name gives 0 even when there are no states, so Prepare tests for an empty list before
// it calls this.
int AnimatorController::DefaultStateIndex() const {
    return defaultState.empty() ? 0 : StateIndex(defaultState);
}

void AnimatorController::Prepare() {
    if (prepared_) return;
    const std::string where = "AnimatorController \"" + GetName() + "\": ";
    // A GameError from any check below gets the controller's name put in front. prepared_ then
    // stays false, so the next call checks again.
    try {
        if (states.empty()) throw GameError("no states");
        if (DefaultStateIndex() < 0) throw GameError("no state \"" + defaultState + "\"");
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            (void)parameters[i].Type();
            // The lookup returns the first match, so a repeated name gives itself away: listed at
            // 0 and 2, it yields 0 when i is 2.
            if (ParameterIndex(parameters[i].name) != static_cast<int>(i)) {
                throw GameError("parameter \"" + parameters[i].name + "\" listed twice");
            }
        }
        for (AnimatorStateDef& s : states) {
            if (StateIndex(s.name) != &s - states.data()) {
                throw GameError("state \"" + s.name + "\" listed twice");
            }
            // Motions can stand in for the single clip; a state needs at least one of the two.
            if (s.motions.empty() && !s.clip)
                throw GameError("state \"" + s.name + "\" has no clip");
            if (s.clip) s.clip->Prepare();
            if (!s.motions.empty()) {
                const int p = ParameterIndex(s.blendParameter);
                if (p < 0 || parameters[static_cast<std::size_t>(p)].Type() !=
                                 AnimatorParameterType::Float) {
                    throw GameError("state \"" + s.name + "\" blends along \"" + s.blendParameter +
                                    "\", which is not a float parameter");
                }
                for (MotionDef& m : s.motions) {
                    if (!m.clip)
                        throw GameError("state \"" + s.name + "\" has a motion without a clip");
                    m.clip->Prepare();
                }
                // Puts the thresholds in ascending order whatever order the asset lists them in.
                // The sort is stable, so motions with equal thresholds keep their listed order.
                std::stable_sort(s.motions.begin(), s.motions.end(),
                                 [](const MotionDef& a, const MotionDef& b) {
                                     return a.threshold < b.threshold;
                                 });
            }
        }
        for (const TransitionDef& t : transitions) {
            // An empty `from` stands for any state and has nothing to look up, while `to` must
            // name a real one.
            if (!t.from.empty() && StateIndex(t.from) < 0)
                throw GameError("no state \"" + t.from + "\"");
            if (StateIndex(t.to) < 0) throw GameError("no state \"" + t.to + "\"");
            if (t.duration < 0)
                throw GameError("a transition to \"" + t.to + "\" has a negative duration");
            for (const ConditionDef& c : t.conditions) {
                if (ParameterIndex(c.parameter) < 0) {
                    throw GameError("a transition to \"" + t.to + "\" reads unknown parameter \"" +
                                    c.parameter + "\"");
                }
                (void)c.Mode();
            }
        }
    } catch (const GameError& e) {
        throw GameError(where + e.what());
    }
    prepared_ = true;
}

}  // namespace engine
