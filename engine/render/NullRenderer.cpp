// Headless renderer: bookkeeping only.
#include "engine/render/NullRenderer.h"

#include "engine/render/MeshData.h"

namespace engine {

// Cannot fail. Only the statistics and frame count restart; textures and the uploaded pixel total
// are untouched.
bool NullRenderer::Init(std::string& /*error*/) {
    stats_ = {};
    frames_ = 0;
    return true;
}

void NullRenderer::Shutdown() {
    // The id counter is not reset, so textures created later do not reuse ids handed out before.
    textures_.clear();
}

void NullRenderer::BeginFrame(Vector2Int drawableSize) {
    size_ = drawableSize;
}

void NullRenderer::Render(const FrameData& frame) {
    stats_ = {};
    stats_.meshDraws = static_cast<int>(frame.meshes.size());
    for (const MeshDraw& d : frame.meshes) {
        // Each material counts the whole mesh, whatever its sub-meshes: 12 triangles with 2
        // materials add 24. A record without a mesh still counts as a draw.
        if (d.mesh) stats_.triangles += static_cast<int>(d.mesh->TriangleCount() * d.materialCount);
    }
    stats_.ribbons = static_cast<int>(frame.ribbons.size());
    stats_.particles = static_cast<int>(frame.particles.size());
    stats_.uiQuads = static_cast<int>(frame.ui.size());
    // The count lives outside the statistics, which are cleared on every call; the first frame
    // after Init is 1.
    stats_.frameIndex = ++frames_;
}

bool NullRenderer::ReadPixels(Bitmap& /*out*/) {
    // Makes SaveScreenshotPng report an error instead of writing a file.
    return false;
}

TextureId NullRenderer::CreateTexture(const Bitmap& image, TextureFilter /*filter*/) {
    if (!image.Valid()) return kNoTexture;
    const TextureId id = nextTexture_++;
    textures_.emplace(id, Vector2Int{image.width, image.height});
    // Widening before multiplying keeps large images from overflowing int.
    uploadedPixels_ += static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    return id;
}

bool NullRenderer::UpdateTexture(TextureId id, int x, int y, const Bitmap& region) {
    // Touching the edge is allowed: in a texture 64 wide, a region 16 wide fits at x = 48 but not
    // at 49.
    const auto it = textures_.find(id);
    // A region must lie inside its texture, as the driver requires.
    if (it == textures_.end() || !region.Valid() || x < 0 || y < 0 ||
        x + region.width > it->second.x || y + region.height > it->second.y)
        return false;
    uploadedPixels_ += static_cast<size_t>(region.width) * static_cast<size_t>(region.height);
    return true;
}

Vector2Int NullRenderer::TextureSize(TextureId id) const {
    const auto it = textures_.find(id);
    return it == textures_.end() ? Vector2Int{0, 0} : it->second;
}

void NullRenderer::DestroyTexture(TextureId id) {
    // Erasing an unknown id, kNoTexture included, does nothing.
    textures_.erase(id);
}

void NullRenderer::ReleaseMesh(const MeshData& /*mesh*/) {}

}  // namespace engine
