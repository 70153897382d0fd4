// A material many renderers share, as a settings asset ("Material"): its settings are those of a
// renderer's material entry, and it builds one Material on first use. A renderer that lists it in
// `sharedMaterials` draws that slot with the asset's material, so changing the asset (a stage
// palette's colours) recolours every renderer that references it at once.
#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshRenderer.h"

namespace engine {

class MaterialAsset : public Asset {
public:
    MaterialSettings settings;

    void Fields(FieldVisitor& v) override;

    // The shared material, built from the settings on first use. An unknown shader is a content
    // error naming the asset.
    [[nodiscard]] Material& Get();
    void SetColor(const Color& color) { Get().SetColor(kPropColor, color); }

private:
    Material material_;
    bool built_ = false;
};

}  // namespace engine
