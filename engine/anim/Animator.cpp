/*
 * Plays a controller's states on an object and the objects below it by writing their local
 * transforms. Preparation binds the clips' track paths to objects, remembers their rest poses and
 * enters the default state. From then on each evaluation takes at most one transition, advances
 * the playing states, samples them into pose buffers and writes the blended result. Parameters of
 * every type sit in one list of floats, in the controller's parameter order, which setters write
 * and transitions and blends read. State time is normalised: 1 is one length of the state, and it
 * runs past 1 without wrapping.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/CurveWrap.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {

// CurrentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;
constexpr int kMaxEventLoops = 4;  // a very long frame fires one clip's events at most this often

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("speed", speed);
}

void Animator::Awake() {
    Prepare();
}

// Does its work once. Without a controller it returns unprepared, so a controller assigned later
// is picked up by the next call that prepares, such as a setter or Evaluate.
void Animator::Prepare() {
    if (prepared_ || !controller) return;
    controller->Prepare();
    // Set before Restart, which calls back into Prepare while this is false and would otherwise
    // recurse without end.
    prepared_ = true;
    // A state blends at most two neighbouring clips: the lists never grow on a later frame.
    motions_.reserve(2);
    lengthMotions_.reserve(2);
    Rebind();
    Restart();
}

// Returns to the default state and the parameter defaults, and applies the pose at once through a
// zero-length evaluation. That evaluation already checks transitions and fires the events at the
// very start of the clip.
void Animator::Restart() {
    if (!prepared_) {
        Prepare();  // prepares from the defaults, which is a restart
        return;
    }
    values_.clear();
    for (const AnimatorParameterDef& p : controller->parameters) values_.push_back(p.defaultValue);
    Enter(controller->DefaultStateIndex(), 0);
    // Enter has just moved the old current state here; clearing it leaves nothing to fade from.
    previous_ = Playing{};
    fadeTime_ = 0;
    fadeDuration_ = 0;
    Evaluate(0);
}

// Finds or adds the binding for a path and returns its index, or -1 for a missing object, which
// SampleClip skips. Paths are matched by the object they lead to, so tracks of different clips on
// one object share a binding. A new binding takes the object's present local transform as its rest
// pose.
int Animator::BindingIndex(const std::string& path) {
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
        // The set of given warnings is shared with Param; the prefix keeps an object path from
        // silencing a parameter of the same name.
        if (warned_.insert("path:" + path).second) {
            Log::Warning("Animator on " + gameObject().GetPath() + ": no object \"" + path + "\"");
        }
        return -1;
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].target == t) return static_cast<int>(i);
    }
    bindings_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    return static_cast<int>(bindings_.size()) - 1;
}

// Rebuilds the links from clip tracks to objects. Dropping dead targets shifts the binding
// indices, so all track lists are made again and the pose buffers are resized to match.
void Animator::Rebind() {
    if (!controller) return;
    // Rest values of objects bound before stay as they were first seen.
    std::vector<Binding> old = std::move(bindings_);
    bindings_.clear();
    for (const Binding& b : old) {
        if (b.target) bindings_.push_back(b);
    }
    clips_.clear();
    trackBindings_.clear();
    // Entry i of trackBindings_ belongs to entry i of clips_, so both grow together, and a clip
    // used by several states is added once.
    const auto addClip = [&](const AnimationClip* clip) {
        if (!clip || std::find(clips_.begin(), clips_.end(), clip) != clips_.end()) return;
        clips_.push_back(clip);
        std::vector<int>& tracks = trackBindings_.emplace_back();
        for (const TransformTrack& t : clip->tracks) tracks.push_back(BindingIndex(t.path));
    };
    for (const AnimatorStateDef& s : controller->states) {
        addClip(s.clip.Get());
        for (const MotionDef& m : s.motions) addClip(m.clip.Get());
    }
    poseA_.assign(bindings_.size(), {});
    poseB_.assign(bindings_.size(), {});
    scratch_.assign(bindings_.size(), {});
}

int Animator::Param(const std::string& name) const {
    const int i = controller ? controller->ParameterIndex(name) : -1;
    if (i < 0 && controller && warned_.insert(name).second) {
        Log::Warning("Animator on " + gameObject().GetPath() + ": parameter '" + name +
                     "' does not exist");
    }
    return i;
}

// Prepares first because preparation fills the values with defaults: a value set earlier would be
// lost. An unknown name warns once and changes nothing.
void Animator::SetFloat(const std::string& name, float value) {
    Prepare();
    if (const int i = Param(name); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, static_cast<float>(value));
}
void Animator::SetBool(const std::string& name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}
// The value stays set until a transition that tests it is taken, or until ResetTrigger.
void Animator::SetTrigger(const std::string& name) {
    SetFloat(name, 1.0f);
}
void Animator::ResetTrigger(const std::string& name) {
    SetFloat(name, 0.0f);
}
// Being const, it does not prepare: before preparation the value list is empty and the result is
// 0, not the parameter's default.
float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name);
    return i >= 0 && static_cast<std::size_t>(i) < values_.size()
               ? values_[static_cast<std::size_t>(i)]
               : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0.0f;
}
bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->ParameterIndex(name) >= 0;
}

// During a fade this is the state being faded in.
const std::string& Animator::CurrentStateName() const {
    if (!controller || current_.state < 0) return kNoState;
    return controller->states[static_cast<std::size_t>(current_.state)].name;
}

// In a blend, the clip with the largest weight; on equal weights, the earlier one.
const AnimationClip* Animator::CurrentClip() const {
    if (!prepared_ || current_.state < 0) return nullptr;
    std::vector<std::pair<const AnimationClip*, float>> m;
    Motions(current_.state, m);
    const auto best = std::max_element(
        m.begin(), m.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == m.end() ? nullptr : best->first;
}

// Cuts to a state with no fade, at a fraction of its length: 0.5 starts halfway. Naming the
// current state starts it again. The pose changes at the next evaluation, not here.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    Prepare();
    if (!controller) return;
    const int s = controller->StateIndex(stateName);
    if (s < 0) {
        Log::Warning("Animator on " + gameObject().GetPath() + ": no state \"" + stateName + "\"");
        return;
    }
    Enter(s, normalizedTime);
    fadeDuration_ = 0;
}

void Animator::Enter(int state, float normalizedTime) {
    previous_ = current_;
    // The last value marks the state as fresh, so its first advance also fires events lying
    // exactly on the start time.
    current_ = Playing{state, normalizedTime, true};
}

// All conditions must hold, and an empty list does. The parameter index is used unchecked, so each
// condition has to name an existing parameter.
bool Animator::ConditionsHold(const TransitionDef& t) const {
    for (const ConditionDef& c : t.conditions) {
        const int i = controller->ParameterIndex(c.parameter);
        const float v = values_[static_cast<std::size_t>(i)];
        const AnimatorParameterType type =
            controller->parameters[static_cast<std::size_t>(i)].Type();
        // SetFloat can leave a fraction in an integer parameter: 2.6 is compared as 3, as
        // GetInteger reports it.
        const float value = type == AnimatorParameterType::Int ? std::round(v) : v;
        bool ok = false;
        switch (c.Mode()) {
            case ConditionMode::If:
                ok = value != 0;
                break;
            case ConditionMode::IfNot:
                ok = value == 0;
                break;
            case ConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = value < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only once a transition is certain, so one that fails on another condition leaves its
// triggers set for later.
void Animator::ConsumeTriggers(const TransitionDef& t) {
    for (const ConditionDef& c : t.conditions) {
        const int i = controller->ParameterIndex(c.parameter);
        if (controller->parameters[static_cast<std::size_t>(i)].Type() ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(i)] = 0;
        }
    }
}

// Takes the first transition that qualifies, in list order, with those from any state (an empty
// `from`) in the first pass and so ahead of the current state's own.
bool Animator::CheckTransitions() {
    const std::string& here = CurrentStateName();
    for (int pass = 0; pass < 2; ++pass) {
        for (const TransitionDef& t : controller->transitions) {
            const bool any = t.from.empty();
            if (pass == 0 ? !any : (any || t.from != here)) continue;
            const int to = controller->StateIndex(t.to);
            // Without this, an any-state transition whose conditions stay true would restart its
            // target on every evaluation.
            if (any && to == current_.state && !t.canTransitionToSelf) continue;
            // Both are in state lengths and the time does not wrap, so on a looping clip an exit
            // time of 0.9 stays met after the first loop reaches it.
            if (t.hasExitTime && current_.time < t.exitTime) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            Enter(to, 0);
            fadeTime_ = 0;
            fadeDuration_ = t.duration;
            return true;
        }
    }
    return false;
}

// Lists the clips a state plays now, with weights that add up to 1. A blend picks the two
// neighbours around the parameter and holds the end clip outside the range, so thresholds must
// ascend. With thresholds 0 and 4 and a parameter of 1, the weights are 0.75 and 0.25.
void Animator::Motions(int state, std::vector<std::pair<const AnimationClip*, float>>& out) const {
    out.clear();
    const AnimatorStateDef& s = controller->states[static_cast<std::size_t>(state)];
    if (s.motions.empty()) {
        out.emplace_back(s.clip.Get(), 1.0f);
        return;
    }
    const float x = values_[static_cast<std::size_t>(controller->ParameterIndex(s.blendParameter))];
    const auto& m = s.motions;
    if (x <= m.front().threshold || m.size() == 1) {
        out.emplace_back(m.front().clip.Get(), 1.0f);
        return;
    }
    if (x >= m.back().threshold) {
        out.emplace_back(m.back().clip.Get(), 1.0f);
        return;
    }
    for (std::size_t i = 0; i + 1 < m.size(); ++i) {
        if (x >= m[i].threshold && x <= m[i + 1].threshold) {
            const float span = m[i + 1].threshold - m[i].threshold;
            const float w = span > 0 ? (x - m[i].threshold) / span : 1.0f;
            out.emplace_back(m[i].clip.Get(), 1.0f - w);
            out.emplace_back(m[i + 1].clip.Get(), w);
            return;
        }
    }
}

// The weighted mean of the clip lengths: 1 s and 2 s at 0.75 and 0.25 give 1.25 s. Each clip is
// dereferenced and so must be set. The result is above zero because Advance divides by it.
float Animator::StateLength(int state) const {
    Motions(state, lengthMotions_);
    float length = 0;
    for (const auto& [clip, w] : lengthMotions_) length += clip->length * w;
    return length > 0 ? length : 1.0f;
}

// Fires the events after `from` up to and including `to`, both in clip seconds. The open lower end
// keeps an event on a frame boundary from firing twice; `fresh` closes it for a state's first
// advance. Backward playback fires nothing.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool fresh) {
    if (clip.events.empty() || to < from) return;
    const float len = clip.length;
    std::vector<const AnimationEvent*> due;
    const auto window = [&](float lo, float hi, bool includeLo) {
        for (const AnimationEvent& e : clip.events) {
            if ((e.time > lo || (includeLo && e.time == lo)) && e.time <= hi) due.push_back(&e);
        }
    };
    if (!clip.loop) {
        // Once past the end both bounds clamp to the length and the window is empty, so an event
        // on the last instant fires once.
        window(std::min(from, len), std::min(to, len), fresh);
    } else {
        const int first = static_cast<int>(std::floor(from / len));
        const int last = std::min(static_cast<int>(std::floor(to / len)), first + kMaxEventLoops);
        // Each loop touched gets its own window. With a length of 1, going from 0.9 to 1.2 covers
        // 0.9 to 1.0 in loop 0, then 0 to 0.2 in loop 1, whose start is included because playback
        // has just crossed it.
        for (int k = first; k <= last; ++k) {
            const float lo = k == first ? from - static_cast<float>(k) * len : 0.0f;
            const float hi = k == last ? to - static_cast<float>(k) * len : len;
            window(lo, hi, fresh || k != first);
        }
    }
    for (const AnimationEvent* e : due) {
        bool handled = false;
        // Every receiver on the object gets the event, even after one has handled it.
        for (const auto& c : gameObject().components()) {
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) {
                if (r->OnAnimationEvent(*e)) handled = true;
            }
        }
        if (!handled) {
            Log::Warning("Animator on " + gameObject().GetPath() + ": the event '" +
                         e->functionName + "' of clip " + clip.GetName() + " has no receiver");
        }
    }
}

// Moves the time on in state lengths: 0.1 s at speeds 1 and 2 in a 0.5 s state adds 0.4. Only the
// heaviest clip of a blend fires events, so matching events in two blended clips do not both go
// off.
void Animator::Advance(Playing& p, float dt, bool fireEvents) {
    const AnimatorStateDef& s = controller->states[static_cast<std::size_t>(p.state)];
    const float from = p.time;
    p.time += dt * speed * s.speed / StateLength(p.state);
    if (fireEvents) {
        const AnimationClip* main = nullptr;
        float best = -1;
        Motions(p.state, motions_);
        for (const auto& [clip, w] : motions_) {
            if (w > best) {
                best = w;
                main = clip;
            }
        }
        if (main) FireEvents(*main, from * main->length, p.time * main->length, p.fresh);
    }
    p.fresh = false;
}

// Blends one clip into `out`, leaving properties it has no track for untouched. A clip that the
// last Rebind did not see is ignored.
void Animator::SampleClip(const AnimationClip& clip, float seconds, float weight,
                          std::vector<Pose>& out) {
    const auto c = std::find(clips_.begin(), clips_.end(), &clip);
    if (c == clips_.end()) return;
    const std::vector<int>& tracks = trackBindings_[static_cast<std::size_t>(c - clips_.begin())];
    const float t = clip.loop ? WrapTime(seconds, 0, clip.length, WrapMode::Loop)
                              : std::clamp(seconds, 0.0f, clip.length);
    // The clip's own pose for what it animates, blended into `out` by `weight` (a running
    // weighted mean when the motions of a blend come in one after another).
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const int b = tracks[i];
        if (b < 0) continue;
        const TransformTrack& track = clip.tracks[i];
        const Binding& bind = bindings_[static_cast<std::size_t>(b)];
        Pose& pose = out[static_cast<std::size_t>(b)];
        const auto axis = [&](const AnimationCurve& curve, float rest) {
            return curve.keys.empty() ? rest : curve.Evaluate(t);
        };
        switch (track.property) {
            case TrackProperty::Position: {
                const Vector3 v(axis(track.x, bind.restPosition.x),
                                axis(track.y, bind.restPosition.y),
                                axis(track.z, bind.restPosition.z));
                pose.position += (v - pose.position) * weight;
                break;
            }
            case TrackProperty::Rotation: {
                const Quaternion q =
                    EulerDegrees({axis(track.x, 0), axis(track.y, 0), axis(track.z, 0)});
                pose.rotation = SlerpClamped(pose.rotation, q, weight);
                break;
            }
            case TrackProperty::Scale: {
                const Vector3 v(axis(track.x, bind.restScale.x), axis(track.y, bind.restScale.y),
                                axis(track.z, bind.restScale.z));
                pose.scale += (v - pose.scale) * weight;
                break;
            }
        }
    }
}

// Starts from the rest pose, so what this state does not animate returns to rest instead of
// keeping an earlier state's pose. `out` must have one entry per binding, as Rebind sizes it.
void Animator::SampleState(const Playing& p, std::vector<Pose>& out) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        out[i] = {bindings_[i].restPosition, bindings_[i].restRotation, bindings_[i].restScale};
    }
    Motions(p.state, motions_);
    // Each motion comes in by its share of the weight so far: a running weighted mean.
    float accumulated = 0;
    for (const auto& [clip, w] : motions_) {
        accumulated += w;
        if (w <= 0) continue;
        // Each clip is sampled at the same fraction of its own length, which keeps blended clips
        // in step. Weights 0.75 and 0.25 come in as factors 1 and 0.25: the first replaces the
        // rest value, the second moves a quarter of the way.
        SampleClip(*clip, p.time * clip->length, accumulated > 0 ? w / accumulated : 1.0f, out);
    }
}

// One frame of playback. Transitions come first, so a state entered now is already advanced and
// shown in this frame.
void Animator::Evaluate(float dt) {
    Prepare();
    if (!prepared_ || current_.state < 0) return;
    CheckTransitions();
    // Read after the transition check, so a fade that has just begun counts from this frame.
    const bool fading = IsInTransition();
    Advance(current_, dt, true);
    if (fading) {
        // The outgoing state keeps moving while it fades, but fires no events.
        Advance(previous_, dt, false);
        fadeTime_ += dt;
    }
    SampleState(current_, poseA_);
    float w = 1.0f;
    if (fading && previous_.state >= 0) {
        SampleState(previous_, poseB_);
        // With a fade of 0.2 s and frames of 0.05 s, the first frame shows the new state at 0.25.
        w = std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f);
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Transform* t = bindings_[i].target.Get();
        // A destroyed object keeps its slot until the next Rebind, because the track lists refer
        // to bindings by index.
        if (!t) continue;
        Pose pose = poseA_[i];
        if (w < 1.0f) {
            const Pose& old = poseB_[i];
            pose.position = old.position + (pose.position - old.position) * w;
            pose.scale = old.scale + (pose.scale - old.scale) * w;
            pose.rotation = SlerpClamped(old.rotation, pose.rotation, w);
        }
        // All three are written for every bound object, animated by this state or not, so a local
        // transform set elsewhere is overwritten here.
        t->SetLocalPosition(pose.position);
        t->SetLocalRotation(pose.rotation);
        t->SetLocalScale(pose.scale);
    }
}

}  // namespace engine
