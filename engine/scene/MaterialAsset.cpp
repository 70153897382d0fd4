/*
 * Builds the material on demand. Visiting the fields only marks it out of date; the next Get()
 * rebuilds it in the same member, so pointers to it held by renderers stay valid.
 */
#include "engine/scene/MaterialAsset.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"

namespace engine {

void MaterialAsset::Fields(FieldVisitor& v) {
    settings.Fields(v);
    built_ = false;
}

Material& MaterialAsset::Get() {
    if (!built_) {
        ShaderKind kind{};
        if (!MeshRenderer::ParseShader(settings.shader, kind)) {
            throw GameError("Material \"" + GetName() + "\": unknown shader '" + settings.shader +
                            "'");
        }
        material_ = MeshRenderer::BuildMaterial(settings, kind, GetName());
        built_ = true;
    }
    return material_;
}

}  // namespace engine
