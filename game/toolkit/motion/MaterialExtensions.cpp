/*
 * Each function writes the complete set of mode, blend, depth, keyword and queue values, so
 * switching back and forth leaves nothing over from the other mode.
 */
#include "game/toolkit/motion/MaterialExtensions.h"

namespace MaterialExtensions {

void ToOpaqueMode(engine::Material& material) {
    material.SetFloat("_Mode", 0.0f);
    // One and Zero give source * 1 + destination * 0, so the new colour replaces what was drawn.
    material.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::One));
    material.SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::Zero));
    material.SetInt("_ZWrite", 1);
    material.EnableKeyword("_ALPHATEST_ON");
    material.DisableKeyword("_ALPHABLEND_ON");
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    material.renderQueue = 2000;
}

void ToTransparentMode(engine::Material& material) {
    material.SetFloat("_Mode", 3.0f);
    // At alpha 0.25 the result is 0.25 of the source plus 0.75 of what is already there.
    material.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
    material.SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
    // Without depth writes, a see-through surface does not hide things drawn behind it later.
    material.SetInt("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.renderQueue = 3000;
}

}  // namespace MaterialExtensions
