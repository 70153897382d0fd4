// The renderer's fixed shape, shared by the GL renderer and the null renderer of headless runs:
// Init, Shutdown, BeginFrame, Render(FrameData), pixel read-back and screenshots, plus the few
// resource calls that the game side needs (textures from CPU bitmaps, releasing cached meshes).
//
// Frame protocol: BeginFrame(drawable size) once per frame, then Render(frame) once; the window
// presents afterwards. Meshes need no registration: the first draw uploads them and later draws
// reuse the upload until the mesh's revision changes or ReleaseMesh is called.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderIds.h"

namespace engine {

class MeshData;

// What the last Render() was given and did.
struct RenderStats {
    int meshDraws = 0;  // draw records in the frame
    int culled = 0;     // outside the view
    int drawCalls = 0;  // GL draw calls issued (0 for the null renderer)
    int triangles = 0;  // mesh triangles drawn
    int ribbons = 0;    // line strips and trails
    int particles = 0;
    int uiQuads = 0;
    int uiBatches = 0;
    int meshUploads = 0;     // meshes (re)uploaded during the frame
    int cachedMeshes = 0;    // meshes held by the cache after the frame
    int glErrors = 0;        // GL errors raised while rendering (0 unless something is wrong)
    int64_t frameIndex = 0;  // frames rendered since Init
};

enum class TextureFilter : uint8_t { Linear, Nearest };

class Renderer {
public:
    virtual ~Renderer() = default;

    // False with `error` set (one line) when the renderer cannot start.
    virtual bool Init(std::string& error) = 0;
    virtual void Shutdown() = 0;
    // Starts a frame of the given size in pixels (the drawable size on high-DPI screens).
    virtual void BeginFrame(Vector2Int drawableSize) = 0;
    virtual void Render(const FrameData& frame) = 0;

    // The last rendered frame as RGBA, top row first. False when there are no pixels. Call it
    // between Render() and the window's Present(): after a buffer swap the window's buffer is
    // undefined (with multisampling the frame stays readable until the next Render()).
    virtual bool ReadPixels(Bitmap& out) = 0;
    bool SaveScreenshotPng(const std::string& path, std::string* error = nullptr);

    // Textures from 1-channel (alpha) or 4-channel bitmaps. Update replaces a region whose top
    // left is at (x, y) in bitmap rows (glyphs added to an atlas). An invalid bitmap or id is
    // ignored: Create returns kNoTexture, Update returns false.
    virtual TextureId CreateTexture(const Bitmap& image, TextureFilter filter) = 0;
    virtual bool UpdateTexture(TextureId id, int x, int y, const Bitmap& region) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    // Drops the cached upload of a mesh that is going away.
    virtual void ReleaseMesh(const MeshData& mesh) = 0;

    [[nodiscard]] virtual const RenderStats& Stats() const = 0;
};

}  // namespace engine
