/*
 * Registers a builder for each procedural clip, so that the keyframes are written into a clip only
 * when its builder runs. RegisterAnimationArt calls four groups, each group calls Define once per
 * clip, and Define wraps the clip's body function with its length and loop flag. The body writes
 * through a ClipWriter, which adds one track per property to the node it names. Times are in
 * seconds and rotations in degrees. A looping clip must end in the pose it starts in, or it jumps
 * at the wrap.
 */
#include "game/art/AnimationArt.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "engine/anim/AnimationClip.h"

namespace Art {

namespace {

using engine::AnimationClip;
using engine::TrackProperty;
using Keys = std::initializer_list<std::pair<float, float>>;

// Track helpers: one call per axis that moves; axes without keys keep their rest value.
struct ClipWriter {
    // The writer only refers to the clip, so it must not outlive the builder call that made it.
    AnimationClip& clip;
    std::string path;

    void Pos(Keys x, Keys y, Keys z) { Set(TrackProperty::Position, x, y, z); }
    void Rot(Keys x, Keys y, Keys z) { Set(TrackProperty::Rotation, x, y, z); }
    void Scale(Keys x, Keys y, Keys z) { Set(TrackProperty::Scale, x, y, z); }

private:
    // Adds the track even when just one axis has keys, and leaves the curves of the empty axes
    // untouched. The key lists do not own their numbers, so they are turned into curves here,
    // while the caller's arrays still exist.
    void Set(TrackProperty p, Keys x, Keys y, Keys z) {
        auto& t = clip.AddTrack(path, p);
        if (x.size()) t.x = engine::FlowingKeys(x);
        if (y.size()) t.y = engine::FlowingKeys(y);
        if (z.size()) t.z = engine::FlowingKeys(z);
    }
};

// The path names the node that the writer's tracks move. Clips for objects without a "Body" node
// pass their own, such as "Mesh".
void Define(const char* name, float length, bool loop,
            const std::function<void(ClipWriter&, AnimationClip&)>& body,
            const char* path = "Body") {
    // Captured by value because body is often a temporary that ends with the Define call. The path
    // is captured as a bare pointer, so it has to be a string literal or live equally long.
    AnimationClip::RegisterBuilder(name, [=](AnimationClip& clip) {
        clip.length = length;
        clip.loop = loop;
        ClipWriter w{clip, path};
        body(w, clip);
    });
}

// The character body is a bean about one unit tall with its origin on the ground, so a squash
// keeps its feet down and a hop lifts all of it.
void CharacterClips() {
    Define("character_idle", 1.6f, true, [](ClipWriter& w, AnimationClip&) {
        w.Scale({{0, 1}, {0.8f, 0.985f}, {1.6f, 1}}, {{0, 1}, {0.8f, 1.035f}, {1.6f, 1}},
                {{0, 1}, {0.8f, 0.985f}, {1.6f, 1}});
        w.Rot({}, {}, {{0, 0}, {0.8f, 1.5f}, {1.6f, 0}});
    });
    // One loop is two steps: the body hops at 0.125 and 0.375 s and rolls 5 degrees to one side,
    // then to the other. It is squashed to 0.94 on the ground and stretched to 1.04 at the top of
    // each hop, so the scale keys must keep the times of the height keys.
    Define("character_walk", 0.5f, true, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {{0, 0}, {0.125f, 0.08f}, {0.25f, 0}, {0.375f, 0.08f}, {0.5f, 0}}, {});
        // The forward lean is the same at each key, which holds it through the whole loop.
        w.Rot({{0, 6}, {0.25f, 6}, {0.5f, 6}}, {},
              {{0, 0}, {0.125f, 5}, {0.25f, 0}, {0.375f, -5}, {0.5f, 0}});
        w.Scale({{0, 1.04f}, {0.125f, 0.98f}, {0.25f, 1.04f}, {0.375f, 0.98f}, {0.5f, 1.04f}},
                {{0, 0.94f}, {0.125f, 1.04f}, {0.25f, 0.94f}, {0.375f, 1.04f}, {0.5f, 0.94f}},
                {{0, 1.04f}, {0.125f, 0.98f}, {0.25f, 1.04f}, {0.375f, 0.98f}, {0.5f, 1.04f}});
    });
    // The walk's pattern, faster and stronger: a step takes 0.18 s instead of 0.25, the hop rises
    // 0.17 instead of 0.08 and the lean is 14 degrees instead of 6.
    Define("character_run", 0.36f, true, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {{0, 0}, {0.09f, 0.17f}, {0.18f, 0}, {0.27f, 0.17f}, {0.36f, 0}}, {});
        w.Rot({{0, 14}, {0.18f, 14}, {0.36f, 14}}, {},
              {{0, 0}, {0.09f, 7}, {0.18f, 0}, {0.27f, -7}, {0.36f, 0}});
        w.Scale({{0, 1.08f}, {0.09f, 0.96f}, {0.18f, 1.08f}, {0.27f, 0.96f}, {0.36f, 1.08f}},
                {{0, 0.88f}, {0.09f, 1.08f}, {0.18f, 0.88f}, {0.27f, 1.08f}, {0.36f, 0.88f}},
                {{0, 1.08f}, {0.09f, 0.96f}, {0.18f, 1.08f}, {0.27f, 0.96f}, {0.36f, 1.08f}});
    });
    // Crouches until 0.12 s, then jumps and makes one full turn that ends with the landing at 0.66
    // s. The deepest landing squash comes just after, at 0.68 s. Holding 360 degrees to the end
    // faces the same way as 0.
    Define("character_win", 1.0f, false, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {{0, 0}, {0.12f, 0}, {0.38f, 0.65f}, {0.66f, 0}, {1.0f, 0}}, {});
        w.Rot({}, {{0, 0}, {0.12f, 0}, {0.66f, 360}, {1.0f, 360}}, {});
        w.Scale({{0, 1}, {0.12f, 1.15f}, {0.3f, 0.9f}, {0.68f, 1.15f}, {0.85f, 0.97f}, {1.0f, 1}},
                {{0, 1}, {0.12f, 0.78f}, {0.3f, 1.18f}, {0.68f, 0.82f}, {0.85f, 1.04f}, {1.0f, 1}},
                {{0, 1}, {0.12f, 1.15f}, {0.3f, 0.9f}, {0.68f, 1.15f}, {0.85f, 0.97f}, {1.0f, 1}});
    });
    Define("character_death", 0.7f, false, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {{0, 0}, {0.15f, 0.25f}, {0.45f, 0.05f}, {0.7f, 0.0f}}, {{0, 0}, {0.7f, -0.25f}});
        // The fall goes past its resting pitch to -88, bounces back to -80 and settles at -84
        // degrees, so the body seems to hit the ground with weight.
        w.Rot({{0, 0}, {0.15f, -10}, {0.5f, -88}, {0.6f, -80}, {0.7f, -84}}, {},
              {{0, 0}, {0.7f, 12}});
        w.Scale({{0, 1}, {0.15f, 0.9f}, {0.5f, 1.1f}, {0.7f, 1.08f}},
                {{0, 1}, {0.15f, 1.12f}, {0.5f, 0.82f}, {0.7f, 0.86f}}, {{0, 1}, {0.7f, 1}});
    });

    // Ten dances for the win pose, each a loop.
    Define("character_dance0", 1.2f, true, [](ClipWriter& w, AnimationClip&) {  // spin
        // The end angle of 360 is the same pose as 0, so the loop wraps without a visible turn
        // back.
        w.Rot({}, {{0, 0}, {1.2f, 360}}, {});
        w.Pos({}, {{0, 0}, {0.3f, 0.12f}, {0.6f, 0}, {0.9f, 0.12f}, {1.2f, 0}}, {});
    });
    Define("character_dance1", 0.5f, true, [](ClipWriter& w, AnimationClip&) {  // hop
        w.Pos({}, {{0, 0}, {0.25f, 0.38f}, {0.5f, 0}}, {});
        w.Scale({{0, 1.12f}, {0.25f, 0.94f}, {0.5f, 1.12f}},
                {{0, 0.82f}, {0.25f, 1.12f}, {0.5f, 0.82f}},
                {{0, 1.12f}, {0.25f, 0.94f}, {0.5f, 1.12f}});
    });
    Define("character_dance2", 1.0f, true, [](ClipWriter& w, AnimationClip&) {  // sway
        // The sideways shift has the opposite sign to the roll and peaks with it: -0.1 at 15
        // degrees, 0.1 at -15.
        w.Rot({}, {}, {{0, 0}, {0.25f, 15}, {0.5f, 0}, {0.75f, -15}, {1.0f, 0}});
        w.Pos({{0, 0}, {0.25f, -0.1f}, {0.5f, 0}, {0.75f, 0.1f}, {1.0f, 0}}, {}, {});
    });
    Define("character_dance3", 0.6f, true, [](ClipWriter& w, AnimationClip&) {  // twist
        w.Rot({}, {{0, -45}, {0.3f, 45}, {0.6f, -45}}, {});
        w.Scale({}, {{0, 1}, {0.15f, 0.92f}, {0.3f, 1}, {0.45f, 0.92f}, {0.6f, 1}}, {});
    });
    // Only the scale moves here. With the origin on the ground, the feet stay down while the
    // height goes from 0.8 to 1.2.
    Define("character_dance4", 0.4f, true, [](ClipWriter& w, AnimationClip&) {  // bounce
        w.Scale({{0, 1.15f}, {0.2f, 0.9f}, {0.4f, 1.15f}}, {{0, 0.8f}, {0.2f, 1.2f}, {0.4f, 0.8f}},
                {{0, 1.15f}, {0.2f, 0.9f}, {0.4f, 1.15f}});
    });
    Define("character_dance5", 1.6f, true, [](ClipWriter& w, AnimationClip&) {  // back flip
        w.Pos({}, {{0, 0}, {0.15f, 0}, {0.5f, 0.85f}, {0.85f, 0}, {1.6f, 0}}, {});
        // The flip fills the airborne time from 0.15 to 0.85 s, then the clip rests at -360 until
        // 1.6 s, which matches the 0 it restarts from.
        w.Rot({{0, 0}, {0.15f, 0}, {0.85f, -360}, {1.6f, -360}}, {}, {});
        w.Scale({}, {{0, 1}, {0.15f, 0.8f}, {0.3f, 1.1f}, {0.85f, 0.85f}, {1.0f, 1}, {1.6f, 1}},
                {});
    });
    Define("character_dance6", 0.8f, true, [](ClipWriter& w, AnimationClip&) {  // wobble
        // Pitch and roll are a quarter of the loop apart: when one is at 10 degrees the other is
        // at 0. The lean therefore circles round the body instead of rocking through upright.
        w.Rot({{0, 10}, {0.2f, 0}, {0.4f, -10}, {0.6f, 0}, {0.8f, 10}}, {},
              {{0, 0}, {0.2f, 10}, {0.4f, 0}, {0.6f, -10}, {0.8f, 0}});
    });
    Define("character_dance7", 1.0f, true, [](ClipWriter& w, AnimationClip&) {  // side steps
        // Each crossing from -0.25 to 0.25 takes 0.5 s and holds two hops, so the nine height keys
        // make four hops per loop.
        w.Pos({{0, -0.25f}, {0.5f, 0.25f}, {1.0f, -0.25f}},
              {{0, 0},
               {0.125f, 0.12f},
               {0.25f, 0},
               {0.375f, 0.12f},
               {0.5f, 0},
               {0.625f, 0.12f},
               {0.75f, 0},
               {0.875f, 0.12f},
               {1.0f, 0}},
              {});
        w.Rot({}, {{0, -20}, {0.5f, 20}, {1.0f, -20}}, {});
    });
    Define("character_dance8", 0.3f, true, [](ClipWriter& w, AnimationClip&) {  // head banging
        w.Rot({{0, 0}, {0.15f, 22}, {0.3f, 0}}, {}, {});
        w.Scale({}, {{0, 1}, {0.15f, 0.93f}, {0.3f, 1}}, {});
    });
    Define("character_dance9", 0.5f, true, [](ClipWriter& w, AnimationClip&) {  // jumping jacks
        w.Pos({}, {{0, 0}, {0.25f, 0.25f}, {0.5f, 0}}, {});
        w.Scale({{0, 0.9f}, {0.25f, 1.2f}, {0.5f, 0.9f}},
                {{0, 1.08f}, {0.25f, 0.9f}, {0.5f, 1.08f}}, {{0, 1}, {0.5f, 1}});
    });
}

// The monster is about 1.8 units tall; its clips move its body node like the characters'.
void MonsterClips() {
    Define("monster_idle", 1.2f, true, [](ClipWriter& w, AnimationClip&) {
        w.Scale({{0, 1}, {0.6f, 1.03f}, {1.2f, 1}}, {{0, 1}, {0.6f, 0.96f}, {1.2f, 1}},
                {{0, 1}, {0.6f, 1.03f}, {1.2f, 1}});
    });
    Define("monster_run", 0.4f, true, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {{0, 0}, {0.1f, 0.14f}, {0.2f, 0}, {0.3f, 0.14f}, {0.4f, 0}}, {});
        w.Rot({{0, 12}, {0.2f, 12}, {0.4f, 12}}, {},
              {{0, 0}, {0.1f, 4}, {0.2f, 0}, {0.3f, -4}, {0.4f, 0}});
        w.Scale({}, {{0, 0.92f}, {0.1f, 1.05f}, {0.2f, 0.92f}, {0.3f, 1.05f}, {0.4f, 0.92f}}, {});
    });
    // The monster leans back to -12 degrees by 0.08 s, then snaps forward to 28 at 0.18 s, just
    // after the lunge reaches 0.35 along Z. Every track returns to rest by 0.45 s.
    Define("monster_attack", 0.45f, false, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {}, {{0, 0}, {0.15f, 0.35f}, {0.45f, 0}});
        w.Rot({{0, 0}, {0.08f, -12}, {0.18f, 28}, {0.32f, -4}, {0.45f, 0}}, {}, {});
        w.Scale({{0, 1}, {0.18f, 0.9f}, {0.45f, 1}},
                {{0, 1}, {0.08f, 1.1f}, {0.18f, 0.88f}, {0.45f, 1}},
                {{0, 1}, {0.18f, 1.22f}, {0.45f, 1}});
    });
    // The crouch to 0.8 finishes at 0.08 s, before the height starts to change, and the landing
    // squash falls on the touchdown at 0.6 s. The clip only lifts the body and contains no forward
    // travel.
    Define("monster_leap", 0.7f, false, [](ClipWriter& w, AnimationClip&) {
        w.Pos({}, {{0, 0}, {0.08f, 0}, {0.32f, 1.0f}, {0.6f, 0}, {0.7f, 0}}, {});
        w.Rot({{0, 0}, {0.08f, -15}, {0.32f, 10}, {0.6f, 22}, {0.7f, 0}}, {}, {});
        w.Scale({{0, 1}, {0.08f, 1.15f}, {0.25f, 0.9f}, {0.6f, 1.2f}, {0.7f, 1}},
                {{0, 1}, {0.08f, 0.8f}, {0.25f, 1.2f}, {0.6f, 0.78f}, {0.7f, 1}},
                {{0, 1}, {0.08f, 1.15f}, {0.25f, 0.9f}, {0.6f, 1.2f}, {0.7f, 1}});
    });
    Define("monster_rise", 1.0f, false, [](ClipWriter& w, AnimationClip&) {
        // The start is deep enough to hide the monster: at scale 0.6 its 1.8 units become about
        // 1.08, so from -1.4 its top is near -0.32, below the ground. It then overshoots to 0.15
        // before settling at 0.
        w.Pos({}, {{0, -1.4f}, {0.65f, 0.15f}, {0.82f, -0.03f}, {1.0f, 0}}, {});
        w.Rot({}, {{0, -120}, {0.65f, 0}, {1.0f, 0}}, {});
        w.Scale({{0, 0.6f}, {0.65f, 1.1f}, {0.82f, 0.96f}, {1.0f, 1}},
                {{0, 0.6f}, {0.65f, 1.15f}, {0.82f, 0.92f}, {1.0f, 1}},
                {{0, 0.6f}, {0.65f, 1.1f}, {0.82f, 0.96f}, {1.0f, 1}});
    });
    // A tomb pushes up out of the ground where a character died, with a small settle.
    Define(
        "tomb_rise", 0.5f, false,
        [](ClipWriter& w, AnimationClip&) {
            w.Pos({}, {{0, -0.7f}, {0.3f, 0.08f}, {0.42f, -0.02f}, {0.5f, 0}}, {});
            w.Scale({{0, 0.7f}, {0.3f, 1.08f}, {0.5f, 1}}, {{0, 0.7f}, {0.3f, 1.15f}, {0.5f, 1}},
                    {{0, 0.7f}, {0.3f, 1.08f}, {0.5f, 1}});
        },
        "Mesh");
    Define("monster_dead", 0.6f, false, [](ClipWriter& w, AnimationClip&) {
        w.Rot({}, {}, {{0, 0}, {0.6f, 80}});
        w.Scale({}, {{0, 1}, {0.6f, 0.45f}}, {});
    });
}

// The dog house shakes, swells and bursts open; its burst calls the house's
// ExplosionParticles. The portal grows open, spins while open and shrinks shut.
void FixtureClips() {
    Define(
        "house_idle", 1.0f, true,
        [](ClipWriter& w, AnimationClip&) {
            // Both keys are 1, so the house stands still in this loop.
            w.Scale({{0, 1}, {1, 1}}, {}, {});
        },
        "Mesh");
    Define(
        "house_open", 1.3f, false,
        [](ClipWriter& w, AnimationClip& clip) {
            w.Rot({}, {},
                  {{0, 0},
                   {0.1f, 5},
                   {0.2f, -5},
                   {0.3f, 6},
                   {0.4f, -6},
                   {0.5f, 7},
                   {0.6f, -7},
                   {0.7f, 0},
                   {1.3f, 0}});
            w.Scale({{0, 1}, {0.65f, 1.12f}, {0.78f, 0.9f}, {0.95f, 1.05f}, {1.3f, 1}},
                    {{0, 1}, {0.65f, 1.18f}, {0.78f, 0.8f}, {0.95f, 1.06f}, {1.3f, 1}},
                    {{0, 1}, {0.65f, 1.12f}, {0.78f, 0.9f}, {0.95f, 1.05f}, {1.3f, 1}});
            engine::AnimationEvent burst;
            // The event falls between the widest swell at 0.65 s and the tightest squash at 0.78
            // s, so it has to move along with those scale keys.
            burst.time = 0.75f;
            burst.functionName = "ExplosionParticles";
            clip.events.push_back(burst);
        },
        "Mesh");
    // Gives the ring and the swirl the same scale, so the two parts open and close together, while
    // only the swirl turns. The writer passed in is unused because its path is "Body" and these
    // tracks go to "Ring" and "Swirl".
    const auto both = [](ClipWriter& w, AnimationClip& clip, Keys scale, Keys spin) {
        ClipWriter ring{clip, "Ring"};
        ring.Scale(scale, scale, scale);
        ClipWriter swirl{clip, "Swirl"};
        swirl.Scale(scale, scale, scale);
        swirl.Rot({}, {}, spin);  // about the disc's own axis
        (void)w;
    };
    // The helper is captured by value since it is a local of this function and the builder is kept
    // after the function returns.
    Define("portal_hidden", 1.0f, true, [both](ClipWriter& w, AnimationClip& c) {
        both(w, c, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}});
    });
    // Grows past full size to 1.15, then ends at 1, the scale at which portal_spin starts its
    // ring.
    Define("portal_open", 0.8f, false, [both](ClipWriter& w, AnimationClip& c) {
        both(w, c, {{0, 0}, {0.55f, 1.15f}, {0.8f, 1}}, {{0, 0}, {0.8f, 270}});
    });
    Define("portal_spin", 1.0f, true, [](ClipWriter&, AnimationClip& c) {
        ClipWriter ring{c, "Ring"};
        ring.Scale({{0, 1}, {0.5f, 1.04f}, {1, 1}}, {{0, 1}, {1, 1}},
                   {{0, 1}, {0.5f, 1.04f}, {1, 1}});
        auto& spin = c.AddTrack("Swirl", TrackProperty::Rotation);
        // Linear keys are set directly on the track because ClipWriter always uses FlowingKeys.
        // They turn the swirl at an even 360 degrees per second, with no change of speed at the
        // wrap.
        spin.z = engine::LinearKeys({{0, 0}, {1, 360}});
    });
    Define("portal_close", 0.6f, false, [both](ClipWriter& w, AnimationClip& c) {
        both(w, c, {{0, 1}, {0.2f, 1.12f}, {0.6f, 0}}, {{0, 0}, {0.6f, -240}});
    });
}

// The emoji bubble over a character: hidden at rest; shown, it pops up with an overshoot, stays
// a moment and shrinks away (the controller goes back to hidden).
void InterfaceClips() {
    Define("emoji_hidden", 0.1f, true, [](ClipWriter& w, AnimationClip&) {
        w.Scale({{0, 0}, {0.1f, 0}}, {{0, 0}, {0.1f, 0}}, {});
    });
    Define("emoji_show", 1.8f, false, [](ClipWriter& w, AnimationClip&) {
        // The named list keeps its keys alive for both axes. The bubble reaches full size at 0.38
        // s, holds it until 1.45 s and is back at 0 by 1.8 s, which matches the scale of
        // emoji_hidden.
        const Keys pop = {{0, 0},     {0.16f, 1.25f}, {0.28f, 0.92f}, {0.38f, 1},
                          {1.45f, 1}, {1.55f, 1.1f},  {1.8f, 0}};
        w.Scale(pop, pop, {});
    });
}

}  // namespace

void RegisterAnimationArt() {
    CharacterClips();
    MonsterClips();
    FixtureClips();
    InterfaceClips();
}

}  // namespace Art
