// The part of the renderer interface common to every backend.
#include "engine/render/Renderer.h"

#include "engine/render/PngFile.h"

namespace engine {

bool Renderer::SaveScreenshotPng(const std::string& path, std::string* error) {
    Bitmap pixels;
    if (!ReadPixels(pixels)) {
        if (error) *error = "cannot save '" + path + "': this renderer has no pixels";
        return false;
    }
    return WritePng(path, pixels, error);
}

}  // namespace engine
