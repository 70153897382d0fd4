// Pictures of the running game without a window: an offscreen GL context (SDL's offscreen video
// driver), made on the first picture and kept for later ones, the GL renderer and a scene
// renderer. Headless runs use it for --screenshot and the script's screenshot command.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/FrameData.h"

namespace engine {

class RenderWindow;
class GlRenderer;
class SceneRenderer;

class OffscreenShot {
public:
    OffscreenShot();
    ~OffscreenShot();
    OffscreenShot(const OffscreenShot&) = delete;
    OffscreenShot& operator=(const OffscreenShot&) = delete;

    // Renders the loaded scenes and the interface as they are now at `size` pixels and writes
    // a PNG. False with `error` (one line) when no context can be made or the file not written.
    bool Save(const std::string& path, Vector2Int size, std::string& error);

private:
    bool Open(Vector2Int size, std::string& error);

    std::unique_ptr<RenderWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    FrameData frame_;
    Vector2Int size_{0, 0};
};

}  // namespace engine
