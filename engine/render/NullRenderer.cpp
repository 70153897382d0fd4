// Headless renderer: bookkeeping only.
#include "engine/render/NullRenderer.h"

#include "engine/render/MeshData.h"

namespace engine {

// Stands in for a drawing renderer by keeping only counters, the last frame size and the set of
// live texture ids. Render() rebuilds the statistics from the lists in each frame, while the frame
// number runs on until Init() resets it.
bool NullRenderer::Init(std::string& /*error*/) {
    stats_ = {};
    frames_ = 0;
    return true;
}

void NullRenderer::Shutdown() {
    textures_.clear();
}

void NullRenderer::BeginFrame(Vector2Int drawableSize) {
    size_ = drawableSize;
}

void NullRenderer::Render(const FrameData& frame) {
    stats_ = {};
    stats_.meshDraws = static_cast<int>(frame.meshes.size());
    for (const MeshDraw& d : frame.meshes) {
        // The whole mesh is counted once per material: 12 triangles with 2 materials add 24. A
        // draw without a mesh still counts in meshDraws.
        if (d.mesh) stats_.triangles += static_cast<int>(d.mesh->TriangleCount() * d.materialCount);
    }
    stats_.ribbons = static_cast<int>(frame.ribbons.size());
    stats_.particles = static_cast<int>(frame.particles.size());
    stats_.uiQuads = static_cast<int>(frame.ui.size());
    stats_.frameIndex = ++frames_;
}

bool NullRenderer::ReadPixels(Bitmap& /*out*/) {
    return false;
}

TextureId NullRenderer::CreateTexture(const Bitmap& image, TextureFilter /*filter*/) {
    if (!image.Valid()) return kNoTexture;
    // Neither DestroyTexture() nor Shutdown() rewinds the counter, so a stale id does not come to
    // name a newer texture.
    const TextureId id = nextTexture_++;
    textures_.insert(id);
    return id;
}

bool NullRenderer::UpdateTexture(TextureId id, int x, int y, const Bitmap& region) {
    return textures_.count(id) != 0 && region.Valid() && x >= 0 && y >= 0;
}

void NullRenderer::DestroyTexture(TextureId id) {
    textures_.erase(id);
}

void NullRenderer::ReleaseMesh(const MeshData& /*mesh*/) {}

}  // namespace engine
