// Everything the renderer needs to draw one frame, filled by the game side each frame: camera,
// fog, light, mesh draws, line strips, trails, particles and the 2D interface layer. It holds
// pointers to meshes and materials that must stay alive until Render() returns, and owns flat
// pools for points and material lists so that a frame reused with Clear() allocates nothing once
// it has grown to its working size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderIds.h"

namespace engine {

class MeshData;
class Material;

// Linear fog over the distance from the camera along its view.
struct Fog {
    bool enabled = false;
    Color color{0.8f, 0.9f, 1.0f, 1.0f};
    float start = 40.0f;  // world units; nothing is fogged nearer
    float end = 130.0f;   // world units; fully fog-coloured from here
};

struct DirectionalLight {
    Vector3 direction{0.35f, -0.85f, 0.4f};  // the way the light travels (normalised on use)
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.85f;
    Color ambient{0.55f, 0.58f, 0.66f, 1.0f};  // added to every lit surface
};

struct MeshDraw {
    const MeshData* mesh = nullptr;
    uint32_t firstMaterial = 0;  // into FrameData::materialRefs
    uint32_t materialCount = 0;  // material i draws sub-mesh i (extra ones the last sub-mesh)
    Matrix4 world{1.0f};
};

// A camera-facing ribbon through points: line renderers and trails.
struct RibbonDraw {
    uint32_t firstPoint = 0;  // into FrameData::ribbonPoints
    uint32_t pointCount = 0;
    float widthStart = 0.1f;  // world units at the first point
    float widthEnd = 0.1f;    // at the last point, linear in between
    Color colorStart = Color::White();
    Color colorEnd = Color::White();
    bool additive = false;
};

enum class ParticleShape : uint8_t { SoftDot, Star, Ring, Confetti };

struct Particle {
    Vector3 position{0.0f};
    float size = 0.2f;      // world units, edge of the camera-facing quad
    float rotation = 0.0f;  // radians about the view axis
    Color color = Color::White();
    ParticleShape shape = ParticleShape::SoftDot;
    bool additive = true;  // false: alpha blended
};

enum class UiFill : uint8_t {
    None,
    Horizontal,  // keeps `fillAmount` of the width from the origin side
    Vertical,    // keeps `fillAmount` of the height from the origin side
    Radial360,   // keeps a sector of `fillAmount` x 360 degrees from the origin edge
};

// Where a fill starts, by the customary numbers of each fill method.
namespace ui_fill_origin {
// Horizontal
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
// Vertical
inline constexpr int kBottom = 0;
inline constexpr int kTop = 1;
// Radial360: the edge the sector starts at
inline constexpr int kRadialBottom = 0;
inline constexpr int kRadialRight = 1;
inline constexpr int kRadialTop = 2;
inline constexpr int kRadialLeft = 3;
}  // namespace ui_fill_origin

// One rectangle of the interface, in screen pixels with the origin at the bottom left.
struct UiQuad {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f, 0.0f};  // uv at the bottom-left corner; (0, 0) is the image's bottom left
    Vector2 uvMax{1.0f, 1.0f};  // uv at the top-right corner
    // The uvs measure v from the first stored row instead (atlas convention: v = 0 is the top
    // row of the bitmap), as glyph atlases hand them out.
    bool uvFromTop = false;
    Color color = Color::White();
    float opacity = 1.0f;  // multiplies color.a (canvas group opacity)
    TextureId texture = kNoTexture;
    bool alphaTexture = false;  // 1-channel texture used as alpha (text glyphs)
    UiFill fill = UiFill::None;
    int fillOrigin = 0;       // see ui_fill_origin
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    float rotation = 0.0f;  // radians, counter-clockwise about the centre
    // A shine: a bright diagonal band swept across the image, masked by its alpha. `shine` is
    // the band's position from the bottom-left (0) to the top-right corner (1); < 0 is off.
    float shine = -1.0f;
    float shineWidth = 0.12f;  // half-width of the band, in the same 0..1 measure
    // Clip rectangle in pixels (masks of scroll views); applies to unrotated quads.
    bool clip = false;
    Vector2 clipMin{0.0f};
    Vector2 clipMax{0.0f};
};

struct FrameData {
    Camera camera;
    Fog fog;
    DirectionalLight light;

    std::vector<MeshDraw> meshes;
    std::vector<const Material*> materialRefs;
    std::vector<RibbonDraw> ribbons;
    std::vector<Vector3> ribbonPoints;
    std::vector<Particle> particles;
    std::vector<UiQuad> ui;  // drawn in order, later over earlier

    // Empties the lists, keeps their capacity, camera, fog and light.
    void Clear();

    void AddMesh(const MeshData& mesh, std::span<const Material* const> materials,
                 const Matrix4& world);
    void AddMesh(const MeshData& mesh, const Material& material, const Matrix4& world);
    void AddMesh(const MeshData& mesh, const Material& material, const Material& outline,
                 const Matrix4& world);
    // A line renderer: constant or tapering width, colour from start to end.
    void AddLine(std::span<const Vector3> points, float widthStart, float widthEnd,
                 const Color& colorStart, const Color& colorEnd);
    // A trail: points from the newest (head) to the oldest, fading to `colorEnd`.
    void AddTrail(std::span<const Vector3> points, float widthHead, float widthTail,
                  const Color& colorHead, const Color& colorTail, bool additive = false);
    void AddParticle(const Particle& p) {
        // Room for a whole level's effects from the first one on: how many particles are alive
        // changes from frame to frame, and a list that grew at each new high would allocate in
        // the middle of play.
        if (particles.capacity() == 0) particles.reserve(kParticleBudget);
        particles.push_back(p);
    }
    static constexpr std::size_t kParticleBudget = 1024;
    static constexpr std::size_t kRibbonPointBudget = 1024;
    void AddUi(const UiQuad& q) { ui.push_back(q); }
};

// Translation, rotation and scale as one world matrix.
[[nodiscard]] Matrix4 TrsMatrix(const Vector3& position, const Quaternion& rotation,
                                const Vector3& scale = Vector3(1.0f));

}  // namespace engine
