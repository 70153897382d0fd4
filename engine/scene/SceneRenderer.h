// Turns the running game into the renderer's FrameData each frame: the main camera's view, the
// light and fog in force, one mesh draw per enabled MeshRenderer, and the interface of every
// root canvas as UiQuads over it.
//
// Interface images come from sprite atlas pages of 1024 pixels, filled on demand from
// SceneAssets' sprite source the first time a sprite name is drawn (names the source does not
// know, and images without a sprite, draw as a flat colour from the first page's white cell), so
// images share a texture and consecutive images merge into one draw call. A sprite goes on the
// first page with room; a new page starts when none has one (a sprite larger than a page gets a
// page of its size), and a sprite added to a page uploads only the rows it took. Glyph atlas
// pages become 1-channel textures, uploaded whole when first seen and by their dirty region
// afterwards.
//
// The first frame built while the interface covers the whole screen (Canvas::ScreenCovered, the
// closed curtain at the game's start) leaves the world out: it cannot be seen, and the first
// picture then comes up without waiting for the driver to compile the world's shaders. Later
// covered frames draw it, so that compiling happens behind the curtain, not when it opens.
//
// Once every sprite and glyph in view has been seen, building a frame allocates nothing here
// (the lists of the FrameData and the interface draw list keep their capacity).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/widgets/UiDrawList.h"

namespace engine {

class SceneRenderer {
public:
    // Textures are made on `renderer`, which must outlive this object.
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears `frame` and fills it for a screen of `drawableSize` pixels. Also makes that the
    // interface's screen size.
    void BuildFrame(FrameData& frame, Vector2Int drawableSize);

    // The interface items of the last frame (tests, tools).
    [[nodiscard]] const UiDrawList& LastInterface() const { return ui_; }

private:
    struct SpriteEntry {
        SpriteRect rect;
        int border = 0;  // pixels; 0 draws the image stretched
        int page = 0;
    };
    struct SpritePage {
        explicit SpritePage(int size) : atlas(size, kSpritePadding) {}
        SpriteAtlas atlas;
        TextureId texture = kNoTexture;
        int dirtyTop = 0, dirtyBottom = 0;  // rows added since the last upload
    };
    static constexpr int kSpritePadding = 2;
    struct GlyphPage {
        TextureId texture = kNoTexture;
        std::uint64_t version = 0;
    };

    void AddScene(FrameData& frame);
    void AddInterface(FrameData& frame);
    const SpriteEntry& Sprite(std::string_view name);
    void UploadAtlas();
    TextureId PageTexture(int page);
    TextureId GlyphTexture(int page);
    void AddNineSlice(FrameData& frame, const UiQuad& whole, const SpriteEntry& sprite);

    Renderer& renderer_;
    UiDrawList ui_;
    std::vector<SpritePage> spritePages_;
    Bitmap spriteRows_;                                        // reused for sprite uploads
    std::map<std::string, SpriteEntry, std::less<>> sprites_;  // looked up by string_view
    SpriteEntry white_;
    std::vector<GlyphPage> pages_;
    Bitmap region_;  // reused for glyph uploads
    bool skippedCoveredWorld_ = false;
};

}  // namespace engine
