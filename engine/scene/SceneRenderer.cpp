/*
 * Builds one frame's draw data in a fixed order: the world, then the interface, then the upload of
 * sprite rows added on the way. Interface items are resolved to an atlas page and a texture while
 * they are turned into quads, so a new sprite or glyph page can appear in the middle of a frame.
 * Sprite lookups are cached by name, and the textures belong to this object, which destroys them
 * on the renderer. The screen size is handed to Canvas first, because the interface's scale
 * depends on it.
 */
#include "engine/scene/SceneRenderer.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/FrameContributor.h"
#include "engine/scene/LightAndFog.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/SceneAssets.h"
#include "engine/scene/SceneCamera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GlyphAtlas.h"

namespace engine {

namespace {
constexpr int kSpritePageSize = 1024;
constexpr const char* kWhiteName = "\x01white";  // cannot clash with a content sprite name

// Methods other than the three listed give UiFill::None, so the quad is drawn whole.
UiFill ToFill(ImageFillMethod m) {
    switch (m) {
        case ImageFillMethod::Horizontal:
            return UiFill::Horizontal;
        case ImageFillMethod::Vertical:
            return UiFill::Vertical;
        case ImageFillMethod::Radial360:
            return UiFill::Radial360;
    }
    return UiFill::None;
}
}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer) {
    Bitmap white(8, 8, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
    // The first page exists from construction on and holds the white cell, so white_ with its
    // default page 0 and border 0 is a valid entry for whatever has no image of its own.
    SpritePage& first = spritePages_.emplace_back(kSpritePageSize);
    first.atlas.Add(kWhiteName, white);
    white_.rect = *first.atlas.Find(kWhiteName);
    // Sample the middle of the white cell only, so filtering never reaches its edge.
    const Vector2 inset = (white_.rect.uvMax - white_.rect.uvMin) * 0.25f;
    // A quarter is cut from each side of the cell: of 8 white pixels, the middle 4 remain.
    white_.rect.uvMin += inset;
    white_.rect.uvMax -= inset;
}

SceneRenderer::~SceneRenderer() {
    for (const SpritePage& p : spritePages_) {
        // A page that was never drawn has no texture to give back.
        if (p.texture != kNoTexture) renderer_.DestroyTexture(p.texture);
    }
    for (const GlyphPage& p : pages_) {
        if (p.texture != kNoTexture) renderer_.DestroyTexture(p.texture);
    }
}

void SceneRenderer::BuildFrame(FrameData& frame, Vector2Int drawableSize) {
    frame.Clear();
    Canvas::SetScreenSize(Vector2(drawableSize));
    // The flag is not set back, so this object leaves the world out of one frame at most. A frame
    // that is not covered takes the other branch and leaves the flag alone, so the skip is still
    // available later.
    if (Canvas::ScreenCovered() && !skippedCoveredWorld_) {
        skippedCoveredWorld_ = true;
    } else {
        AddScene(frame);
    }
    AddInterface(frame);
    // Runs last because AddInterface may have placed sprites on pages whose textures already
    // exist; without it the quads just added would sample rows that the texture does not have yet.
    UploadAtlas();
}

void SceneRenderer::AddScene(FrameData& frame) {
    if (const SceneCamera* cam = SceneCamera::main()) {
        frame.camera = cam->View();
    } else {
        frame.camera = Camera{};
    }
    if (const LightAndFog* lf = LightAndFog::Current()) {
        frame.light = lf->Light();
        frame.fog = lf->FogSettings();
    } else {
        frame.light = DirectionalLight{};
        frame.fog = Fog{};
    }
    // The run's own fog and clear colour (a palette) hold over whatever scene is loaded.
    if (const auto& fog = RenderSettings::FogOverride()) frame.fog = *fog;
    // The override also becomes the bottom of the gradient, so it shows with either kind of camera
    // background. The top has its own override and otherwise stays the camera's.
    if (const auto& clear = RenderSettings::ClearColorOverride()) {
        frame.camera.clearColor = *clear;
        frame.camera.gradientBottom = *clear;
    }
    if (const auto& top = RenderSettings::GradientTopOverride()) frame.camera.gradientTop = *top;
    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        const MeshData* mesh = r->meshData();
        // A renderer without a mesh adds nothing to the frame.
        if (!mesh) continue;
        frame.AddMesh(*mesh, r->materialPointers(), r->transform().localToWorldMatrix());
    }
    // Particles, trails and lines of the effect components.
    for (const FrameContributor* c : FrameContributor::Registered()) c->AddToFrame(frame);
}

// Returns the cached atlas entry for a name, adding the image to a page on first use. The
// reference stays valid while more sprites are added, because std::map does not move its elements.
const SceneRenderer::SpriteEntry& SceneRenderer::Sprite(std::string_view name) {
    if (name.empty()) return white_;
    if (const auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // First sight of the name: ask the game's sprite source once and remember the answer.
    SpriteEntry entry = white_;
    // The entry starts as the white cell and is stored whatever happens below. An unknown name, an
    // invalid bitmap or one without 4 channels is therefore remembered as white too, and the
    // source is not asked again for it.
    const std::string key(name);
    if (std::optional<SpriteImage> image = SceneAssets::FindSprite(name);
        image && image->image.channels == 4 && image->image.Valid()) {
        const Bitmap& bitmap = image->image;
        // First fit: `at` stops at the first page that takes the sprite. If none does, it equals
        // the page count, which is the index the new page gets below, so it is right in both
        // cases.
        std::size_t at = 0;
        while (at < spritePages_.size() && !spritePages_[at].atlas.Add(key, bitmap)) ++at;
        bool added = at < spritePages_.size();
        if (!added) {
            // Every page is full (or the sprite is larger than a page): start a new one.
            const int needed = std::max(bitmap.width, bitmap.height) + 2 * kSpritePadding;
            // The page size is rounded up to a power of two and is at least 1024. A sprite 1500
            // pixels wide and 400 high needs 1500 + 4 = 1504 and gets a page of 2048; one of 300
            // pixels gets the usual 1024.
            const int size = static_cast<int>(
                std::bit_ceil(static_cast<unsigned>(std::max(kSpritePageSize, needed))));
            added = spritePages_.emplace_back(size).atlas.Add(key, bitmap);
        }
        if (added) {
            SpritePage& page = spritePages_[at];
            entry.page = static_cast<int>(at);
            entry.rect = *page.atlas.Find(key);
            // The border is held to half the shorter side so that opposite borders cannot overlap:
            // a 64 x 40 sprite keeps at most 20.
            entry.border =
                std::clamp(image->border, 0, std::min(entry.rect.size.x, entry.rect.size.y) / 2);
            // The dirty rows include the padding above and below the sprite. A sprite at row 100
            // that is 30 high marks rows 98 up to, but not including, 132.
            const int top = entry.rect.pixelMin.y - kSpritePadding;
            const int bottom = entry.rect.pixelMin.y + entry.rect.size.y + kSpritePadding;
            // Equal ends mean that nothing is waiting. Otherwise the range grows to span both
            // sprites, along with any rows between them, so each page needs one upload per frame.
            if (page.dirtyTop == page.dirtyBottom) {
                page.dirtyTop = top;
                page.dirtyBottom = bottom;
            } else {
                page.dirtyTop = std::min(page.dirtyTop, top);
                page.dirtyBottom = std::max(page.dirtyBottom, bottom);
            }
        }
    }
    return sprites_.emplace(key, entry).first->second;
}

TextureId SceneRenderer::PageTexture(int index) {
    // Pages are reached by index, not by a kept pointer, since adding a page can move the vector's
    // elements.
    SpritePage& page = spritePages_[static_cast<std::size_t>(index)];
    if (page.texture == kNoTexture) {
        // Creating the texture sends the whole page image, so rows marked until now are already
        // included and the range is emptied.
        page.texture = renderer_.CreateTexture(page.atlas.Image(), TextureFilter::Linear);
        page.dirtyTop = page.dirtyBottom = 0;
    }
    return page.texture;
}

void SceneRenderer::UploadAtlas() {
    for (SpritePage& page : spritePages_) {
        // A page without a texture is skipped with its range intact; PageTexture sends it whole
        // when it is first drawn.
        if (page.texture == kNoTexture || page.dirtyTop == page.dirtyBottom) continue;
        // Only the rows the new sprites took, across the page's width.
        const Bitmap& image = page.atlas.Image();
        // Padding can carry the marked range past the page's edge, so both ends are held inside
        // the image before rows are copied.
        const int top = std::clamp(page.dirtyTop, 0, image.height);
        const int rows = std::clamp(page.dirtyBottom, 0, image.height) - top;
        page.dirtyTop = page.dirtyBottom = 0;
        if (rows <= 0) continue;
        spriteRows_.width = image.width;
        spriteRows_.height = rows;
        spriteRows_.channels = 4;
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        spriteRows_.pixels.resize(rowBytes * static_cast<std::size_t>(rows));
        std::copy_n(image.pixels.data() + rowBytes * static_cast<std::size_t>(top),
                    rowBytes * static_cast<std::size_t>(rows), spriteRows_.pixels.data());
        renderer_.UpdateTexture(page.texture, 0, top, spriteRows_);
    }
}

// Returns the texture for a glyph page, bringing it up to date first. For an index outside the
// atlas it returns kNoTexture, and AddInterface then drops the glyph.
TextureId SceneRenderer::GlyphTexture(int pageIndex) {
    if (!ui_.atlas || pageIndex < 0 ||
        static_cast<std::size_t>(pageIndex) >= ui_.atlas->PageCount())
        return kNoTexture;
    // The atlas belongs to the interface's fonts; only its upload bookkeeping changes here.
    auto& atlas = const_cast<GlyphAtlas&>(*ui_.atlas);
    const auto index = static_cast<std::size_t>(pageIndex);
    if (pages_.size() <= index) pages_.resize(index + 1);
    GlyphPage& slot = pages_[index];
    const AtlasPage& page = atlas.Page(index);
    // Matching versions mean the texture already holds the page, so later glyphs from the same
    // page cost only this check.
    if (slot.texture != kNoTexture && slot.version == page.version) return slot.texture;
    // The dirty region is enough only when a texture exists to patch. If the version moved but no
    // region is recorded, the whole page is sent.
    const bool whole = slot.texture == kNoTexture || page.dirty.Empty();
    const AtlasRect r = whole ? AtlasRect{0, 0, page.width, page.height} : page.dirty;
    region_.width = r.width;
    region_.height = r.height;
    region_.channels = 1;
    region_.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    for (int y = 0; y < r.height; ++y) {
        const auto* src = page.pixels.data() +
                          static_cast<std::size_t>(r.y + y) * static_cast<std::size_t>(page.width) +
                          static_cast<std::size_t>(r.x);
        // Copied row by row, because the region can be narrower than the page and its rows are
        // then not contiguous in the source.
        std::copy(src, src + r.width, region_.At(0, y));
    }
    if (slot.texture == kNoTexture) {
        slot.texture = renderer_.CreateTexture(region_, TextureFilter::Linear);
    } else {
        renderer_.UpdateTexture(slot.texture, r.x, r.y, region_);
    }
    // Both sides are settled together: the slot remembers the version it holds and the atlas is
    // told that the page was uploaded.
    slot.version = page.version;
    atlas.MarkUploaded(index);
    return slot.texture;
}

void SceneRenderer::AddNineSlice(FrameData& frame, const UiQuad& whole, const SpriteEntry& sprite) {
    const Vector2 size = whole.max - whole.min;
    // On screen the border shrinks to half the quad when space is short: a border of 20 on a quad
    // 30 wide becomes 15. The UV border below is not shrunk, so the full corner picture is
    // squeezed into the smaller corner.
    const float border =
        std::min({static_cast<float>(sprite.border), size.x * 0.5f, size.y * 0.5f});
    // Pages are built from a single size, so dividing by the width serves both axes. A border of
    // 16 on a 1024 page is 0.015625.
    const float uvBorder =
        static_cast<float>(sprite.border) /
        static_cast<float>(spritePages_[static_cast<std::size_t>(sprite.page)].atlas.Image().width);
    const float xs[4] = {whole.min.x, whole.min.x + border, whole.max.x - border, whole.max.x};
    const float ys[4] = {whole.min.y, whole.min.y + border, whole.max.y - border, whole.max.y};
    const float us[4] = {whole.uvMin.x, whole.uvMin.x + uvBorder, whole.uvMax.x - uvBorder,
                         whole.uvMax.x};
    const float vs[4] = {whole.uvMin.y, whole.uvMin.y + uvBorder, whole.uvMax.y - uvBorder,
                         whole.uvMax.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Cells without area are left out, such as the middle column when the two borders
            // meet.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            UiQuad q = whole;
            q.min = {xs[x], ys[y]};
            q.max = {xs[x + 1], ys[y + 1]};
            q.uvMin = {us[x], vs[y]};
            q.uvMax = {us[x + 1], vs[y + 1]};
            frame.AddUi(q);
        }
    }
}

void SceneRenderer::AddInterface(FrameData& frame) {
    ui_.Clear();
    Canvas::BuildAll(ui_);
    for (const UiDrawItem& item : ui_.items) {
        UiQuad q;
        q.min = item.min;
        q.max = item.max;
        q.rotation = item.rotation;
        q.color = item.color;
        q.opacity = item.opacity;
        if (item.kind == UiDrawKind::Glyph) {
            q.texture = GlyphTexture(item.atlasPage);
            // A glyph without a texture is dropped rather than drawn as a blank box.
            if (q.texture == kNoTexture) continue;
            q.alphaTexture = true;
            q.uvFromTop = true;
            q.uvMin = item.uvMin;
            q.uvMax = item.uvMax;
            frame.AddUi(q);
            continue;
        }
        // Sprite must come before PageTexture: it decides the page, and a texture created
        // afterwards already contains the new image.
        const SpriteEntry& sprite = Sprite(item.sprite);
        q.texture = PageTexture(sprite.page);
        q.uvMin = sprite.rect.uvMin;
        q.uvMax = sprite.rect.uvMax;
        if (item.filled) {
            q.fill = ToFill(item.fillMethod);
            q.fillOrigin = item.fillOrigin;
            q.fillAmount = std::clamp(item.fillAmount, 0.0f, 1.0f);
            q.fillClockwise = item.fillClockwise;
        }
        // Filled or rotated images go out as one quad, so their border stretches with the rest of
        // the picture.
        if (sprite.border > 0 && !item.filled && item.rotation == 0.0f) {
            AddNineSlice(frame, q, sprite);
        } else {
            frame.AddUi(q);
        }
    }
}

}  // namespace engine
