// A clip: keyframed transform tracks over a length in seconds, and timed events. A track moves
// one object below the animator (by path; empty is the animator's own object): its local
// position, its local rotation as Euler degrees, or its local scale, each axis its own curve
// (an axis without keys keeps the object's rest value).
//
// Clips are settings assets ("AnimationClip"): written out in content, or made by a named
// builder that game code registers (`procedural`), which is how the game's art makes its
// animation. An event calls a named method on the animator's object when playback passes its
// time (see Animator).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {

enum class TrackProperty { Position = 0, Rotation = 1, Scale = 2 };

struct TransformTrack {
    std::string path;  // below the animator's object; "" for the object itself
    TrackProperty property = TrackProperty::Position;
    AnimationCurve x, y, z;

    template <class V>
    void Fields(V& v) {
        v.Field("path", path);
        v.Field("property", property);
        v.Field("x", x);
        v.Field("y", y);
        v.Field("z", z);
    }
};

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // the method it calls
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    template <class V>
    void Fields(V& v) {
        v.Field("time", time);
        v.Field("functionName", functionName);
        v.Field("stringParameter", stringParameter);
        v.Field("floatParameter", floatParameter);
        v.Field("intParameter", intParameter);
    }
};

class AnimationClip : public Asset {
public:
    float length = 1.0f;  // seconds, > 0
    bool loop = false;    // a looping clip wraps; otherwise it holds its last pose
    std::vector<TransformTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
    std::string procedural;              // name of a registered builder that fills the clip

    void Fields(FieldVisitor& v) override;

    // Fills the clip from its builder (once) and checks it; a content error names the clip.
    void Prepare();

    // Builders of procedural clips, by name; they reset with the engine.
    using Builder = std::function<void(AnimationClip&)>;
    static void RegisterBuilder(const std::string& name, Builder builder);
    [[nodiscard]] static bool HasBuilder(const std::string& name);

    // Helpers for builders: a track with keys (time, value) per axis, linear or eased.
    TransformTrack& AddTrack(const std::string& path, TrackProperty property);

private:
    bool prepared_ = false;
};

// Keys (time, value) joined by smooth (flat-tangent) or straight segments.
[[nodiscard]] AnimationCurve SmoothKeys(std::initializer_list<std::pair<float, float>> keys);
[[nodiscard]] AnimationCurve LinearKeys(std::initializer_list<std::pair<float, float>> keys);
// Catmull-Rom style tangents through the keys: smooth motion without flat stops at every key.
[[nodiscard]] AnimationCurve FlowingKeys(std::initializer_list<std::pair<float, float>> keys);

}  // namespace engine
