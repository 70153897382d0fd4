// Small handle types shared by the renderer's interfaces.
#pragma once

#include <cstdint>

namespace engine {

// A texture created by a renderer; 0 is "no texture" (draws as plain white).
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

}  // namespace engine
