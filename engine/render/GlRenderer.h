// The OpenGL ES 3.0 renderer. Needs a current GL context (RenderWindow) from Init to Shutdown.
//
// Per frame: the gradient or clear colour, the opaque pass (sorted by queue, shader, front to
// back), outlines as inverted hulls, the transparent pass (back to front), ribbons and
// particles, then the interface layer in screen pixels. With msaaSamples > 0 it draws into a
// multisampled buffer and resolves into the window at the end of Render().
#pragma once

#include <memory>

#include "engine/render/FrameEncoder.h"
#include "engine/render/Renderer.h"

namespace engine {

struct GlRendererOptions {
    static constexpr int kAutoSamples = -1;
    // 0: draw straight into the window; 2, 4: multisampled; kAutoSamples: 4 on a GPU, 0 on a
    // software rasteriser (where 4x multisampling costs about half again the frame time).
    int msaaSamples = 0;
    // Outline hulls (materials of the Outline kind): a quality setting, as they draw about half
    // of a level's triangles again.
    bool outlines = true;
    // Untextured lit materials: 0 shades each pixel; 1 works the colour out per vertex (the
    // cheaper quality: a software rasteriser spends most of a level's frame shading pixels);
    // kAutoLighting: per vertex on a software rasteriser, per pixel on a GPU.
    static constexpr int kAutoLighting = -1;
    int vertexLighting = 0;
};

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(GlRendererOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init(std::string& error) override;
    // After Init: whether the GL driver rasterises on the CPU, the samples in use, and whether
    // lit colours are worked out per vertex.
    [[nodiscard]] bool IsSoftwareRasterizer() const;
    [[nodiscard]] int MsaaSamples() const;
    [[nodiscard]] bool VertexLighting() const;
    // Changes the quality switches between frames (the player's quality choice): a new sample
    // count rebuilds the multisampled frame on the next frame.
    void SetOptions(GlRendererOptions options);
    void Shutdown() override;
    void BeginFrame(Vector2Int drawableSize) override;
    void Render(const FrameData& frame) override;
    bool ReadPixels(Bitmap& out) override;
    TextureId CreateTexture(const Bitmap& image, TextureFilter filter) override;
    bool UpdateTexture(TextureId id, int x, int y, const Bitmap& region) override;
    void DestroyTexture(TextureId id) override;
    void ReleaseMesh(const MeshData& mesh) override;
    [[nodiscard]] const RenderStats& Stats() const override;

    // The CPU-side encoding of the last frame (draw order, batches), for tests and tools.
    [[nodiscard]] const EncodedFrame& LastEncodedFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
