// The CPU half of the renderer: turns a FrameData into sorted draw lists and ready-made vertex
// arrays (ribbons, particles, interface quads merged into batches by texture). It touches no GL,
// so the same work can be tested and timed without a context. Its output vectors are reused from
// frame to frame, so once warm it allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FrameData.h"
#include "engine/render/MeshData.h"

namespace engine {

class Material;

struct EncodedDraw {
    const MeshData* mesh = nullptr;
    const Material* material = nullptr;
    SubMesh range;
    Matrix4 world{1.0f};
    float depth = 0.0f;     // distance from the camera to the draw's bounds centre
    uint32_t order = 0;     // submission order, the last sort key
    bool mirrored = false;  // the world matrix flips handedness (a negative scale)
    bool fogFree = false;   // the draw's bounds end before the fog starts (or there is none)
};

// Per-instance data of a mesh draw: the world matrix and the normal matrix (columns).
struct InstanceData {
    Matrix4 world;
    float normal[9];
};

// Consecutive draws of one mesh range with one material, drawn as one instanced call.
struct DrawBatch {
    const MeshData* mesh = nullptr;
    const Material* material = nullptr;
    SubMesh range;
    uint32_t firstInstance = 0;  // into EncodedFrame::instances
    uint32_t instanceCount = 0;
    bool mirrored = false;  // front faces wind the other way
    bool fogFree = false;   // every instance ends before the fog starts: no fog to work out
};

// Ribbons and particles: world position, uv, packed RGBA8 colour.
struct EffectVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t color;
};

// Interface vertex: pixel position, texture uv, position inside the quad (0..1, for fills),
// colour, fill parameters (mode, amount, origin, flags: 1 alpha texture, 2 clockwise) and the
// shine band.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Vector2 local;
    uint32_t color;
    float fill[4];
    float shine[2];  // band position along the diagonal (< 0: none), band half-width
};

struct UiBatch {
    TextureId texture = kNoTexture;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    // A quad of the batch fills partly or shines: it needs the full interface shader; the
    // others draw with the plain one (image times colour).
    bool effects = false;
    // A quad of the batch takes its texture as coverage (text): the plain shader reads it so
    // only from a one-channel texture, which the renderer spreads to (1, 1, 1, value).
    bool alphaTexture = false;
};

struct EncodeStats {
    int meshDraws = 0;  // draw records received
    int culled = 0;     // draws outside the view
    int skipped = 0;    // draws without a mesh or materials
    int opaque = 0;     // sub-mesh draws in the opaque pass
    int transparent = 0;
    int meshBatches = 0;  // instanced draw calls the mesh draws became
    int ribbons = 0;
    int particles = 0;
    int uiQuads = 0;
    int uiBatches = 0;
};

struct EncodedFrame {
    Vector2Int viewport{0, 0};
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};

    std::vector<EncodedDraw> opaque;       // by queue, shader, material, mesh, front to back
    std::vector<EncodedDraw> transparent;  // by queue, then back to front
    std::vector<InstanceData> instances;   // opaque draws' instances, then transparent ones
    std::vector<DrawBatch> opaqueBatches;
    std::vector<DrawBatch> transparentBatches;

    std::vector<EffectVertex> ribbonVertices;
    std::vector<uint32_t> ribbonIndices;  // alpha-blended ribbons first, then additive ones
    uint32_t ribbonAlphaIndexCount = 0;

    std::vector<EffectVertex> particleVertices;  // 4 per particle, alpha (back to front) first
    uint32_t particleAlphaCount = 0;
    uint32_t particleAdditiveCount = 0;

    std::vector<UiVertex> uiVertices;  // 4 per quad
    std::vector<UiBatch> uiBatches;

    EncodeStats stats;
};

// Packs a colour (clamped to 0..1) into RGBA8 in memory order.
[[nodiscard]] uint32_t PackColor(const Color& c);

class FrameEncoder {
public:
    void Encode(const FrameData& frame, Vector2Int viewport, EncodedFrame& out);

private:
    void EncodeMeshes(const FrameData& frame, EncodedFrame& out);
    void EncodeRibbons(const FrameData& frame, EncodedFrame& out);
    void EncodeParticles(const FrameData& frame, EncodedFrame& out);
    void EncodeUi(const FrameData& frame, EncodedFrame& out);
    static void Batch(const std::vector<EncodedDraw>& draws, std::vector<DrawBatch>& batches,
                      std::vector<InstanceData>& instances);

    std::vector<uint32_t> additiveIndices_;
    std::vector<std::pair<float, uint32_t>> particleOrder_;
};

}  // namespace engine
