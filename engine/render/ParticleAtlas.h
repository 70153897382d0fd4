// The particle atlas: 2 x 2 cells of 64 pixels holding a soft dot, a star, a ring and a confetti
// strip, white with the shape in alpha, in the order of ParticleShape.
#pragma once

#include "engine/render/Bitmap.h"

namespace engine {

[[nodiscard]] Bitmap MakeParticleAtlas();

}  // namespace engine
