// The arena: a fixed layout animated by time.
#include "tools/art/ArenaScene.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/SpriteAtlas.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtPalette.h"
#include "game/art/IconLibrary.h"

namespace Art {

using namespace engine;

namespace {
// Fills a FrameData with a whole scene, working motion out from the time passed in instead of
// stepping it. The constructor packs the icons into one texture and prepares the materials and six
// characters. Build and BuildLineup clear the frame and add meshes with those materials; Build
// then finishes with AddUi, which cuts its quads from the atlas through Icon and NineSlice. The
// fan and trail buffers are members, refilled on each Build so their memory is reused.
constexpr int kCell = 128;        // icon size in pixels
constexpr int kAtlasSize = 1024;  // the icons packed into one texture
const char* const kAtlasIcons[] = {"coin",  "key",  "gear", "lightning", "ghost", "star",
                                   "heart", "play", "disc", "ring",      "panel"};
// These values index sprites_, so they must keep the order of kAtlasIcons: kGear is 2 because
// "gear" is the third name. A new icon has to go at the same place in both lists.
enum Cell { kCoin, kKey, kGear, kLightning, kGhost, kStar, kHeart, kPlay, kDisc, kRing, kPanel };

// Covers a turn about the vertical axis with one scale for all axes. Tilted or unevenly scaled
// meshes call TrsMatrix themselves.
Matrix4 At(const Vector3& p, float yawDeg = 0.0f, float scale = 1.0f) {
    return TrsMatrix(p, EulerDegrees({0, yawDeg, 0}), Vector3(scale));
}
}  // namespace

ArenaScene::ArenaScene(Renderer& renderer) : renderer_(renderer) {
    SpriteAtlas atlas(kAtlasSize, 2);
    for (const char* name : kAtlasIcons) {
        atlas.Add(name, IconLibrary::Make(name, kCell));
        // The rectangles are copied because the atlas is local to the constructor, and pushed in
        // list order so that a Cell value finds its own icon.
        sprites_.push_back(*atlas.Find(name));
    }
    // The upload waits until the loop has added all the icons, since the texture is made once from
    // the finished image.
    atlas_ = renderer_.CreateTexture(atlas.Image(), TextureFilter::Linear);

    for (const Color& c : Palette::kSkins) {
        Material m(ShaderKind::Lit, "skin");
        m.SetColor(kPropColor, c);
        skins_.push_back(m);
    }
    outline_ = Material(ShaderKind::Outline, "outline");
    outline_.SetColor(kPropColor, Palette::kOutline);
    outline_.SetFloat(kPropWidth, 0.035f);
    // The two variants are copies, so the colour must be set on outline_ before this point; after
    // it only the widths differ.
    outlineThin_ = outline_;
    outlineThin_.SetFloat(kPropWidth, 0.018f);
    monsterOutline_ = outline_;
    monsterOutline_.SetFloat(kPropWidth, 0.05f);
    props_ = Material(ShaderKind::Lit, "props");
    floor_ = Material(ShaderKind::Lit, "floor");
    floor_.SetColor(kPropColor, Palette::kFloorTint);
    ground_ = Material(ShaderKind::Lit, "ground");
    ground_.SetColor(kPropColor, Palette::kGround);
    wall_ = Material(ShaderKind::Lit, "wall");
    wall_.SetColor(kPropColor, Palette::kWallTint);
    shadow_ = Material(ShaderKind::Transparent, "shadow");
    shadow_.SetColor(kPropColor, {0.1f, 0.15f, 0.25f, 0.22f});
    // A queue value below kQueueTransparent sets the shadow blobs apart from other blended
    // surfaces in the sorting order.
    shadow_.renderQueue = kQueueTransparent - 10;
    cone_ = Material(ShaderKind::Cone, "fov");
    cone_.SetColor(kPropColor, {1.0f, 0.97f, 0.6f, 0.22f});
    swirl_ = Material(ShaderKind::Particles, "portal swirl");
    swirl_.SetColor(kPropColor, {0.8f, 0.8f, 1.0f, 0.85f});
    // Coins get a material of their own in the arena because of the faint yellow emission, which
    // props_ doesn't have.
    coin_ = Material(ShaderKind::Lit, "coin");
    coin_.SetColor(kPropEmissionColor, {0.18f, 0.12f, 0.0f, 1});

    const std::vector<std::string> extras = ArtLibrary::ExtraNames();
    const Vector3 spots[] = {{-3.4f, 0, -3.6f}, {3.0f, 0, -4.8f}, {-2.2f, 0, 2.2f},
                             {4.0f, 0, 0.0f},   {0.8f, 0, -1.2f}, {-4.5f, 0, 4.4f}};
    const float yaws[] = {150, 200, 160, 235, 180, 135};
    const char* const chosen[] = {"extra_crown",      "extra_ears_cat",  "extra_hat_top",
                                  "extra_headphones", "extra_propeller", "extra_ears_bunny"};
    // The three arrays run in parallel, so entry i gives one character's place, yaw and extra,
    // while skins repeat if there are fewer than six. Build picks characters by index: 0 trails
    // dust, 2 is the ball's target and 4 its holder. Each one keeps a pointer to a library mesh,
    // which must stay valid as long as the scene does.
    for (int i = 0; i < 6; ++i) {
        characters_.push_back(
            {spots[i], yaws[i], i % static_cast<int>(skins_.size()), &ArtLibrary::Get(chosen[i])});
    }
    fan_.name = "fov";
    // Build pushes 16 points, so the trail never grows past this reservation.
    trail_.reserve(32);
}

// The texture is given back through the stored reference, so the scene must be destroyed while the
// renderer is still usable.
ArenaScene::~ArenaScene() {
    renderer_.DestroyTexture(atlas_);
}

// Places one atlas icon with its lower corner at min, in pixels with y growing upwards. The
// sprite's texture coordinates select the icon's part of the shared texture.
UiQuad ArenaScene::Icon(int cell, Vector2 min, Vector2 size, const Color& color) const {
    UiQuad q;
    q.min = min;
    q.max = min + size;
    q.texture = atlas_;
    q.color = color;
    const SpriteRect& r = sprites_[static_cast<size_t>(cell)];
    q.uvMin = r.uvMin;
    q.uvMax = r.uvMax;
    return q;
}

// Stretches the panel icon without distorting its corners: corner pieces stay inset pixels square,
// edges stretch one way and the middle both ways. At scale 1 the coin panel runs from x = 16 to
// 176 with an inset of 18, so its columns break at 16, 34, 158 and 176. The rectangle must be at
// least two insets wide and high, or the inner breaks cross over.
void ArenaScene::NineSlice(FrameData& frame, Vector2 min, Vector2 max, const Color& color,
                           float inset) {
    // Only the texture, colour and texture coordinates matter here; the unit-sized placement is
    // overwritten for each piece.
    const UiQuad whole = Icon(kPanel, {0, 0}, {1, 1}, color);
    // Texture coordinates run from 0 to 1 over the whole atlas, so 20 pixels come to 20 / 1024,
    // about 0.0195.
    const float uvInset = 20.0f / kAtlasSize;  // the panel icon's corner radius
    const float xs[4] = {min.x, min.x + inset, max.x - inset, max.x};
    const float ys[4] = {min.y, min.y + inset, max.y - inset, max.y};
    const float us[4] = {whole.uvMin.x, whole.uvMin.x + uvInset, whole.uvMax.x - uvInset,
                         whole.uvMax.x};
    const float vs[4] = {whole.uvMin.y, whole.uvMin.y + uvInset, whole.uvMax.y - uvInset,
                         whole.uvMax.y};
    // Four breaks on an axis bound three spans, so piece (x, y) lies between breaks x and x + 1,
    // and y and y + 1, both on screen and in the texture.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            UiQuad q = whole;
            q.min = {xs[x], ys[y]};
            q.max = {xs[x + 1], ys[y + 1]};
            q.uvMin = {us[x], vs[y]};
            q.uvMax = {us[x + 1], vs[y + 1]};
            frame.AddUi(q);
        }
    }
}

void ArenaScene::Build(FrameData& frame, float time, Vector2Int screen) {
    frame.Clear();
    Camera& cam = frame.camera;
    cam.position = {0, 21.0f, -14.5f};
    cam.fieldOfView = 50;
    cam.nearClip = 0.5f;
    cam.farClip = 200;
    // LookAt is given only the target, so the position has to be set before it.
    cam.LookAt({0, 0, 1.2f});
    cam.background = CameraBackground::Gradient;
    cam.gradientTop = Palette::kSkyTop;
    cam.gradientBottom = Palette::kSkyBottom;
    cam.clearColor = Palette::kSkyBottom;
    frame.fog = {true, Palette::kFog, 40.0f, 130.0f};
    frame.light.direction = {0.45f, -0.9f, 0.35f};

    // The 20-unit floor scaled to a 12 x 16 arena, walled in, on a wide backdrop ground.
    frame.AddMesh(ArtLibrary::Get("floor"), ground_,
                  TrsMatrix({0, -0.6f, 10}, IdentityRotation(), {8.0f, 1.0f, 8.0f}));
    frame.AddMesh(ArtLibrary::Get("floor"), floor_,
                  TrsMatrix({0, 0, 0}, IdentityRotation(), {0.6f, 1.0f, 0.8f}));
    const MeshData& wall = ArtLibrary::Get("wall");
    // The wall centres lie a quarter unit beyond the floor's edges, at 8 + 0.25 and 6 + 0.25,
    // which is half the 0.5 thickness scale. The walls along x are scaled to 13 so that they also
    // close the corners: 12 plus two thicknesses of 0.5.
    for (const float s : {-1.0f, 1.0f}) {
        frame.AddMesh(wall, wall_,
                      TrsMatrix({0, -0.3f, s * 8.25f}, IdentityRotation(), {13.0f, 1.1f, 0.5f}));
        frame.AddMesh(wall, wall_,
                      TrsMatrix({s * 6.25f, -0.3f, 0}, IdentityRotation(), {0.5f, 1.1f, 16.0f}));
    }
    const MeshData& shadow = ArtLibrary::Get("shadow_blob");
    // A shadowSize of 0 adds no shadow. Otherwise the blob goes at p itself, including any height
    // in p.
    const auto prop = [&](const char* name, const Vector3& p, float yaw, float scale,
                          float shadowSize) {
        frame.AddMesh(ArtLibrary::Get(name), props_, outlineThin_, At(p, yaw, scale));
        if (shadowSize > 0) frame.AddMesh(shadow, shadow_, At(p, 0, shadowSize));
    };
    // Dressing outside the walls: bushes and rocks on the lower ground, without outlines (they
    // are background).
    const auto dressing = [&](const char* name, const Vector3& p, float yaw, float scale) {
        frame.AddMesh(ArtLibrary::Get(name), props_, At(p, yaw, scale));
    };
    // Sides alternate and x lies 7.4 to 8.2 units out, beyond the side walls, while z runs from 3
    // to 10. Rocks fall at i = 0 and 3 and bushes elsewhere. The angle is in radians for the sines
    // but has to be turned into degrees for the yaw.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;  // golden-angle scatter
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const Vector3 p(side * (7.4f + 0.8f * std::fabs(std::sin(a))), -0.6f,
                        3.0f + static_cast<float>(i) * 1.4f);
        dressing(i % 3 == 0 ? "obstacle_rock" : "obstacle_bush", p, a * kRad2Deg,
                 0.9f + 0.5f * std::fabs(std::cos(a)));
    }
    // A row of seven bushes from x = -6 to 6, behind the far wall, with z shifted by up to half a
    // unit so that it doesn't look ruled.
    for (int i = 0; i < 7; ++i) {
        const float x = -6.0f + 2.0f * static_cast<float>(i);
        dressing("obstacle_bush", {x, -0.6f, 9.3f + 0.5f * std::sin(static_cast<float>(i) * 1.7f)},
                 static_cast<float>(i) * 40.0f, 1.2f);
    }
    prop("obstacle_box", {-4.6f, 0, -6.2f}, 15, 1.1f, 0);
    prop("obstacle_box", {-3.5f, 0, -6.6f}, -10, 0.8f, 0);
    prop("obstacle_pillar", {4.5f, 0, -5.8f}, 0, 0.9f, 0);
    prop("obstacle_rock", {4.6f, 0, 2.2f}, 30, 1.0f, 0);
    prop("obstacle_bush", {-5.0f, 0, 0.4f}, 0, 1.0f, 0);
    prop("obstacle_bush", {1.2f, 0, 7.0f}, 40, 0.9f, 0);
    prop("obstacle_cone", {1.6f, 0, -6.6f}, 0, 1.1f, 0);
    prop("obstacle_cone", {-0.6f, 0, -7.1f}, 0, 1.1f, 0);
    prop("dog_house", {-3.0f, 0, 6.4f}, 180, 1.1f, 2.0f);
    prop("tomb", {3.4f, 0, -3.0f}, 200, 0.9f, 0);
    prop("portal", {4.2f, 0, 6.6f}, 200, 0.9f, 0);
    // Repeats the portal's position, yaw and scale, so the two calls must be changed together or
    // the swirl leaves its frame.
    frame.AddMesh(ArtLibrary::Get("portal_swirl"), swirl_, At({4.2f, 0, 6.6f}, 200, 0.9f));
    // The height swings between 0.1 and 0.4, and 90 degrees a second makes a full turn in four
    // seconds.
    prop("powerup_speed", {-2.2f, 0.25f + 0.15f * std::sin(time * 3.0f), -4.4f}, time * 90.0f, 1.1f,
         0.7f);
    // The extra 1.0 in the sine puts this pickup out of step with the other one.
    prop("powerup_invisible", {2.8f, 0.25f + 0.15f * std::sin(time * 3.0f + 1.0f), 3.6f},
         180 + time * 30.0f, 1.1f, 0.7f);
    const MeshData& coin = ArtLibrary::Get("coin");
    // Odd coins sit 0.35 further back, which makes a zigzag, and each coin is turned 25 degrees
    // ahead of the one before.
    for (int i = 0; i < 5; ++i) {
        const Vector3 p(-4.4f + 0.85f * static_cast<float>(i), 0.1f,
                        -1.6f + 0.35f * static_cast<float>(i % 2));
        frame.AddMesh(coin, coin_, outlineThin_,
                      At(p, time * 120.0f + static_cast<float>(i) * 25.0f, 1.1f));
        // Multiplying by (1, 0, 1) drops the height, so the shadow lies at floor level under the
        // raised coin.
        frame.AddMesh(shadow, shadow_, At(p * Vector3(1, 0, 1), 0, 0.55f));
    }
    prop("key", {0.4f, 0.15f, -4.4f}, 30 + time * 120.0f, 1.2f, 0.5f);

    // The monster, half out of its house, leaning towards the action.
    const float bob = 0.05f * std::sin(time * 6.0f);
    frame.AddMesh(ArtLibrary::Get("monster"), props_, monsterOutline_,
                  TrsMatrix({-0.6f, bob, 4.2f}, EulerDegrees({8, 195, 0}), Vector3(1.1f)));
    // The shadow stays at height 0 while the body above it bobs by up to 0.05.
    frame.AddMesh(shadow, shadow_, At({-0.6f, 0, 4.2f}, 0, 2.4f));

    const MeshData& body = ArtLibrary::Get("character_body");
    for (size_t i = 0; i < characters_.size(); ++i) {
        const Character& c = characters_[i];
        // The absolute value keeps the hop between 0 and 0.08, so feet never sink below the floor.
        // Adding i to the phase stops the characters from hopping in unison.
        const float hop = std::fabs(std::sin(time * 5.0f + static_cast<float>(i))) * 0.08f;
        const Matrix4 world =
            TrsMatrix(c.position + Vector3(0, hop, 0), EulerDegrees({0, c.yaw, 0}), Vector3(1.25f));
        frame.AddMesh(body, skins_[static_cast<size_t>(c.skin)], outline_, world);
        // The slot position is applied on the right of world, so it is measured in the body's own
        // space and takes on its yaw, hop and 1.25 scale. Without a slot the extra sits at the
        // body's origin.
        const BoneSlot* slot = ArtLibrary::SlotForExtra(c.extra->name);
        const Matrix4 extraWorld =
            world * TrsMatrix(slot ? slot->position : Vector3(0.0f), IdentityRotation());
        frame.AddMesh(*c.extra, props_, outlineThin_, extraWorld);
        frame.AddMesh(shadow, shadow_, At(c.position, 0, 1.1f));
    }

    // The holder's field of view, the ball flying to the next holder with its trail.
    const Character& holder = characters_[4];
    const Character& target = characters_[2];
    BuildFanMesh(fan_, 70, 6.5f, 28);
    // Raised by 0.04 so that the cone doesn't share the floor's plane and flicker against it. The
    // yaw is a constant near the target's bearing, about -41 degrees from atan2(-3, 3.4), so it
    // needs changing by hand if either character moves.
    frame.AddMesh(fan_, cone_, At(holder.position + Vector3(0, 0.04f, 0), -35));
    const Vector3 from = holder.position + Vector3(0, 1.0f, 0);
    const Vector3 to = target.position + Vector3(0, 1.0f, 0);
    // The ball hangs at this fraction of its flight; time only spins it and circles its sparkles.
    const float t = 0.55f;
    // Here s runs from 0 at the holder to 1 at the target. The sine adds nothing at either end and
    // 1.6 halfway, so at 0.55 the ball is about 2.58 units up.
    const auto arc = [&](float s) {
        return glm::mix(from, to, s) + Vector3(0, std::sin(s * 3.14159f) * 1.6f, 0);
    };
    const Vector3 ballPos = arc(t);
    frame.AddMesh(ArtLibrary::Get("ball"), props_, outlineThin_,
                  TrsMatrix(ballPos, EulerDegrees({time * 400.0f, 0, 0}), Vector3(1.2f)));
    frame.AddMesh(shadow, shadow_, At(ballPos * Vector3(1, 0, 1), 0, 0.5f));
    trail_.clear();
    // The points go backwards from the ball, from s = 0.55 to 0.10, so the trail's first width and
    // colour belong to the ball and the last ones fade out behind it. With this step, more than 19
    // points would run back past the holder.
    for (int k = 0; k < 16; ++k) trail_.push_back(arc(t - 0.03f * static_cast<float>(k)));
    frame.AddTrail(trail_, 0.45f, 0.0f, {1.0f, 0.95f, 0.55f, 0.9f}, {1.0f, 0.5f, 0.2f, 0.0f}, true);
    // Later sparkles lag further behind along the straight line of the throw, shrinking from 0.28
    // to about 0.12 and fading from 1 to 0.35. Twenty or more steps of this kind would bring the
    // opacity to zero or below.
    for (int k = 0; k < 14; ++k) {
        const float a = static_cast<float>(k) * 2.4f + time * 3.0f;
        Particle p;
        p.position = ballPos +
                     Vector3(std::cos(a) * 0.45f, std::sin(a * 1.3f) * 0.35f, std::sin(a) * 0.45f) -
                     glm::normalize(to - from) * (0.08f * static_cast<float>(k));
        p.size = 0.28f - 0.012f * static_cast<float>(k);
        p.rotation = a;
        p.shape = k % 3 == 0 ? ParticleShape::Star : ParticleShape::SoftDot;
        p.color = {1.0f, 0.9f, 0.5f, 1.0f - 0.05f * static_cast<float>(k)};
        frame.AddParticle(p);
    }
    // The ground arrow from the holder towards its target.
    const Vector3 dir = glm::normalize((target.position - holder.position) * Vector3(1, 0, 1));
    // The line starts 0.8 from the holder and stops 1.2 short of the target to stay clear of both
    // bodies. Of the roughly 4.53 units between them, about 2.53 remain.
    const Vector3 lineFrom = holder.position + dir * 0.8f + Vector3(0, 0.06f, 0);
    const Vector3 lineTo = target.position - dir * 1.2f + Vector3(0, 0.06f, 0);
    const Vector3 line[2] = {lineFrom, lineTo};
    frame.AddLine(line, 0.12f, 0.12f, {1, 1, 1, 0.3f}, {1, 1, 1, 0.9f});
    // With x first and z second, atan2 measures the angle from the z axis, which is the yaw At
    // expects once it is in degrees.
    frame.AddMesh(ArtLibrary::Get("arrow"), props_, outlineThin_,
                  At(lineTo, std::atan2(dir.x, dir.z) * kRad2Deg, 1.4f));
    // Dust puffs behind a running character.
    for (int k = 0; k < 6; ++k) {
        Particle p;
        p.position = characters_[0].position + Vector3(-0.3f * static_cast<float>(k),
                                                       0.15f + 0.05f * static_cast<float>(k),
                                                       -0.25f * static_cast<float>(k));
        p.size = 0.35f + 0.08f * static_cast<float>(k);
        p.color = {1, 1, 1, 0.55f - 0.08f * static_cast<float>(k)};
        p.additive = false;
        frame.AddParticle(p);
    }
    AddUi(frame, time, screen);
}

// Takes no time, so the lineup is a still. The number of bodies follows the library's list of
// extras, and skins repeat when they run out.
void ArenaScene::BuildLineup(FrameData& frame, Vector2Int /*screen*/) {
    frame.Clear();
    Camera& cam = frame.camera;
    cam.position = {0, 4.2f, -9.5f};
    cam.fieldOfView = 50;
    cam.nearClip = 0.3f;
    cam.LookAt({0, 1.6f, 0});
    cam.background = CameraBackground::Gradient;
    cam.gradientTop = Palette::kSkyTop;
    cam.gradientBottom = Palette::kSkyBottom;
    frame.fog = {true, Palette::kFog, 40.0f, 130.0f};
    frame.light.direction = {0.45f, -0.8f, 0.55f};
    frame.AddMesh(ArtLibrary::Get("floor"), floor_, Matrix4(1.0f));
    const MeshData& body = ArtLibrary::Get("character_body");
    const MeshData& shadow = ArtLibrary::Get("shadow_blob");
    const std::vector<std::string> extras = ArtLibrary::ExtraNames();
    // Three rows of six, back rows raised on the floor's depth.
    for (size_t i = 0; i < extras.size(); ++i) {
        // Extra 8 lands in row 1, column 2, at x = -0.62 and z = 1.2. The yaw repeats over three
        // columns as 155, 180 and 205 degrees, so neighbours face slightly different ways.
        const int row = static_cast<int>(i / 6), col = static_cast<int>(i % 6);
        const Vector3 p(-3.1f + 1.24f * static_cast<float>(col), 0,
                        2.2f * static_cast<float>(row) - 1.0f);
        const Matrix4 world =
            TrsMatrix(p, EulerDegrees({0, 180.0f + 25.0f * static_cast<float>(col % 3 - 1), 0}));
        frame.AddMesh(body, skins_[i % skins_.size()], outline_, world);
        const MeshData& extra = ArtLibrary::Get(extras[i]);
        const BoneSlot* slot = ArtLibrary::SlotForExtra(extras[i]);
        frame.AddMesh(extra, props_, outlineThin_,
                      world * TrsMatrix(slot->position, IdentityRotation()));
        frame.AddMesh(shadow, shadow_, At(p, 0, 0.9f));
    }
    frame.AddMesh(ArtLibrary::Get("monster"), props_, monsterOutline_, At({-2.2f, 0, 6.0f}, 200));
    frame.AddMesh(ArtLibrary::Get("monster_boss"), props_, monsterOutline_,
                  At({2.0f, 0, 6.8f}, 160, 1.3f));
    const char* const pickups[] = {"coin", "key",   "powerup_speed", "powerup_invisible",
                                   "tomb", "chest", "ball"};
    // The pickups stand from x = -3 to 3 at z = -3.2, between the camera and the first row at -1.
    // The bound must match the length of the array.
    for (int i = 0; i < 7; ++i) {
        frame.AddMesh(ArtLibrary::Get(pickups[i]), props_, outlineThin_,
                      At({-3.0f + 1.0f * static_cast<float>(i), 0, -3.2f}, 200, 0.85f));
    }
}

// Sizes scale with the width alone, so a screen 1080 wide doubles them whatever its height. The y
// axis starts at the bottom: the counters hang from h, while the joystick and countdown are
// measured up from 0. Quads are added back to front, such as a panel before its coin.
void ArenaScene::AddUi(FrameData& frame, float time, Vector2Int screen) {
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    const float s = w / 540.0f;  // layout is authored for 540 wide
    const Color panel{0.08f, 0.12f, 0.25f, 0.45f};
    // Coins and keys, top left.
    NineSlice(frame, {16 * s, h - 76 * s}, {176 * s, h - 20 * s}, panel, 18 * s);
    frame.AddUi(Icon(kCoin, {20 * s, h - 74 * s}, {52 * s, 52 * s}));
    for (int k = 0; k < 3; ++k) {
        UiQuad key =
            Icon(kKey, {(20 + 40 * static_cast<float>(k)) * s, h - 124 * s}, {40 * s, 40 * s});
        key.opacity = k < 2 ? 1.0f : 0.35f;
        frame.AddUi(key);
    }
    // Level progress, top centre: a track and a fill.
    NineSlice(frame, {196 * s, h - 62 * s}, {384 * s, h - 34 * s}, panel, 12 * s);
    // The fill leaves a margin of 4 inside the track. It is one quad and not a nine-slice because
    // the fill amount is set per quad; at 0.6 it shows 108 of its 180 units.
    UiQuad fill = Icon(kPanel, {200 * s, h - 58 * s}, {180 * s, 20 * s}, Palette::kGreen);
    fill.fill = UiFill::Horizontal;
    fill.fillOrigin = ui_fill_origin::kLeft;
    fill.fillAmount = 0.6f;
    frame.AddUi(fill);
    for (int k = 0; k < 5; ++k) {
        frame.AddUi(Icon(kStar, {(204 + 36 * static_cast<float>(k)) * s, h - 96 * s},
                         {30 * s, 30 * s}, k < 3 ? Color::White() : Color{1, 1, 1, 0.35f}));
    }
    // Settings, top right.
    frame.AddUi(Icon(kGear, {w - 76 * s, h - 78 * s}, {60 * s, 60 * s}));
    // A power-up countdown with a radial fill, left above the joystick.
    frame.AddUi(Icon(kDisc, {24 * s, 300 * s}, {84 * s, 84 * s}, {0.08f, 0.12f, 0.25f, 0.5f}));
    // Uses the same rectangle as the disc so that the ring edges it. The amount swings between
    // 0.05 and 0.65, inside the range from 0 to 1.
    UiQuad radial = Icon(kRing, {24 * s, 300 * s}, {84 * s, 84 * s}, Palette::kSpeed);
    radial.fill = UiFill::Radial360;
    radial.fillOrigin = ui_fill_origin::kRadialTop;
    radial.fillAmount = 0.35f + 0.3f * std::sin(time);
    frame.AddUi(radial);
    frame.AddUi(Icon(kLightning, {38 * s, 314 * s}, {56 * s, 56 * s}));
    // The joystick: a soft base and the knob pushed up-left.
    const Vector2 c(270 * s, 190 * s);
    frame.AddUi(Icon(kDisc, c - Vector2(110 * s), Vector2(220 * s), {1, 1, 1, 0.22f}));
    frame.AddUi(Icon(kRing, c - Vector2(110 * s), Vector2(220 * s), {1, 1, 1, 0.6f}));
    const Vector2 knob = c + Vector2(-38, 44) * s;
    frame.AddUi(Icon(kDisc, knob - Vector2(46 * s), Vector2(92 * s), {1, 1, 1, 0.9f}));
}

}  // namespace Art
