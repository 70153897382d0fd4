// The renderer of headless runs: same shape as the GL renderer, counts what it is given and
// draws nothing. Texture ids are handed out so that callers behave the same in both modes.
#pragma once

#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    bool Init(std::string& error) override;
    void Shutdown() override;
    void BeginFrame(Vector2Int drawableSize) override;
    void Render(const FrameData& frame) override;
    bool ReadPixels(Bitmap& out) override;
    TextureId CreateTexture(const Bitmap& image, TextureFilter filter) override;
    bool UpdateTexture(TextureId id, int x, int y, const Bitmap& region) override;
    void DestroyTexture(TextureId id) override;
    void ReleaseMesh(const MeshData& mesh) override;
    [[nodiscard]] const RenderStats& Stats() const override { return stats_; }

    [[nodiscard]] Vector2Int FrameSize() const { return size_; }
    [[nodiscard]] size_t LiveTextures() const { return textures_.size(); }
    // Pixels handed over by CreateTexture and UpdateTexture so far (what a driver would copy).
    [[nodiscard]] size_t UploadedPixels() const { return uploadedPixels_; }
    // The size of a live texture; (0, 0) for any other id.
    [[nodiscard]] Vector2Int TextureSize(TextureId id) const;

private:
    RenderStats stats_;
    Vector2Int size_{0, 0};
    int64_t frames_ = 0;
    TextureId nextTexture_ = 1;
    std::unordered_map<TextureId, Vector2Int> textures_;
    size_t uploadedPixels_ = 0;
};

}  // namespace engine
