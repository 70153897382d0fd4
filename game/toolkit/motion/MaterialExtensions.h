// Switches a material between opaque and alpha-blended drawing through its mode, blend, depth
// and keyword properties (the renderer follows these properties).
#pragma once

#include "engine/render/Material.h"

namespace MaterialExtensions {

void ToOpaqueMode(engine::Material& material);
void ToTransparentMode(engine::Material& material);

}  // namespace MaterialExtensions
