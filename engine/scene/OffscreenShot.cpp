/*
 * Draws the current scenes into a hidden window's GL context and writes the result as a PNG.
 * Save() first has Open() provide the window, renderer and scene renderer, which are reused while
 * the size stays the same and replaced together when it changes. It then builds the frame, renders
 * it and reads it back.
 */
#include "engine/scene/OffscreenShot.h"

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {

// Defined here, where the types behind the unique_ptr members are complete.
OffscreenShot::OffscreenShot() = default;

OffscreenShot::~OffscreenShot() {
    scene_.reset();  // its textures go before the renderer, the renderer before the context
    if (renderer_) renderer_->Shutdown();
    renderer_.reset();
    window_.reset();
}

bool OffscreenShot::Open(Vector2Int size, std::string& error) {
    // A window that is set means all three parts are ready, since each failure below resets it.
    if (window_ && size_ == size) return true;
    scene_.reset();
    if (renderer_) renderer_->Shutdown();
    renderer_.reset();
    // The old window is destroyed by this assignment, after the renderer that used its context.
    window_ = std::make_unique<RenderWindow>();
    RenderWindowOptions options;
    options.title = "Brisko (offscreen)";
    options.width = size.x;
    options.height = size.y;
    options.offscreen = true;
    options.vsync = false;
    options.resizable = false;
    if (!window_->Open(options, error)) {
        window_.reset();
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>(GlRendererOptions{4});
    if (!renderer_->Init(error)) {
        renderer_.reset();
        window_.reset();
        return false;
    }
    scene_ = std::make_unique<SceneRenderer>(*renderer_);
    size_ = size;
    return true;
}

bool OffscreenShot::Save(const std::string& path, Vector2Int size, std::string& error) {
    if (!Open(size, error)) return false;
    const Vector2Int drawable = window_->DrawableSize();
    scene_->BuildFrame(frame_, drawable);
    renderer_->BeginFrame(drawable);
    renderer_->Render(frame_);
    const bool saved = renderer_->SaveScreenshotPng(path, &error);
    window_->Present();
    return saved;
}

}  // namespace engine
