/*
 * Makes clips ready to play and gives builders the means to fill them. Builders are kept by name
 * in one shared map, and a clip whose `procedural` is set looks its builder up there during
 * Prepare, so registration has to come first. The key helpers share one routine that differs only
 * in how it picks tangents.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

Static<std::map<std::string, AnimationClip::Builder>> builders{};

}  // namespace

void AnimationClip::Fields(FieldVisitor& v) {
    v.Field("length", length);
    v.Field("loop", loop);
    v.Field("tracks", tracks);
    v.Field("events", events);
    v.Field("procedural", procedural);
}

// A name registered twice keeps the later builder.
void AnimationClip::RegisterBuilder(const std::string& name, Builder builder) {
    (*builders)[name] = std::move(builder);
}

bool AnimationClip::HasBuilder(const std::string& name) {
    return builders->contains(name);
}

// The reference points into `tracks`: finish with it before adding another track, which may move
// the storage.
TransformTrack& AnimationClip::AddTrack(const std::string& path, TrackProperty property) {
    TransformTrack& t = tracks.emplace_back();
    t.path = path;
    t.property = property;
    return t;
}

void AnimationClip::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // The builder runs before the checks because it may set the length and add the events they
    // look at.
    if (!procedural.empty()) {
        const auto it = builders->find(procedural);
        if (it == builders->end()) {
            throw GameError("AnimationClip \"" + GetName() + "\": no procedural clip \"" +
                            procedural + "\"");
        }
        it->second(*this);
    }
    // Written as a negation so that a NaN length fails too.
    if (!(length > 0)) {
        throw GameError("AnimationClip \"" + GetName() + "\": length must be above 0");
    }
    // Stable, so events that share a time keep their content order and fire in it.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (const AnimationEvent& e : events) {
        if (e.functionName.empty() || e.time < 0 || e.time > length) {
            throw GameError("AnimationClip \"" + GetName() +
                            "\": an event needs a function name and a time within the clip");
        }
    }
}

namespace {

// Mode 0 leaves every tangent flat, 1 is linear, 2 is flowing. For keys (0,0), (1,2), (3,3) the
// middle key gets slopes 2 in and 0.5 out when linear, and (3-0)/(3-0) = 1 on both sides when
// flowing. Keys at the same time get slope 0 instead of a division by zero.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys, int mode) {
    std::vector<Keyframe> k;
    for (const auto& [t, value] : keys) k.push_back({t, value, 0, 0});
    for (std::size_t i = 0; i < k.size(); ++i) {
        float slope = 0;
        if (mode == 1) {  // linear: the slope of the segment on each side
            if (i + 1 < k.size()) {
                const float dt = k[i + 1].time - k[i].time;
                k[i].outTangent = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
            }
            if (i > 0) {
                const float dt = k[i].time - k[i - 1].time;
                k[i].inTangent = dt > 0 ? (k[i].value - k[i - 1].value) / dt : 0;
            }
            continue;
        }
        // The first and last key lack a neighbour on one side and stay flat.
        if (mode == 2 && i > 0 && i + 1 < k.size()) {
            const float dt = k[i + 1].time - k[i - 1].time;
            slope = dt > 0 ? (k[i + 1].value - k[i - 1].value) / dt : 0;
        }
        k[i].inTangent = slope;
        k[i].outTangent = slope;
    }
    return AnimationCurve(std::move(k));
}

}  // namespace

AnimationCurve SmoothKeys(std::initializer_list<std::pair<float, float>> keys) {
    return Keys(keys, 0);
}
AnimationCurve LinearKeys(std::initializer_list<std::pair<float, float>> keys) {
    return Keys(keys, 1);
}
AnimationCurve FlowingKeys(std::initializer_list<std::pair<float, float>> keys) {
    return Keys(keys, 2);
}

}  // namespace engine
