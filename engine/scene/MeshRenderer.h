// Draws a mesh of the game's art by name at its object's Transform, with a list of materials:
// material i draws sub-mesh i, and materials past the last sub-mesh draw the last one again (a
// character's second material, an outline, draws the body once more as an inverted hull).
//
// Content gives each material as settings (shader kind, colour, emission, outline width,
// queue); the renderer builds its materials from them when it awakes, and game code may change
// them at run time through materials().
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

class MeshData;

// One material as content describes it.
struct MaterialSettings {
    std::string shader = "Lit";              // Lit, Unlit, Transparent, Outline, Particles, Cone
    Color color = Color::White();            // "_Color"
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};  // "_EmissionColor"; black: none
    float width = 0.03f;                     // "_width", world units (Outline)
    int renderQueue = 0;                     // 0: the shader kind's default

    template <class V>
    void Fields(V& v) {
        v.Field("shader", shader);
        v.Field("color", color);
        v.Field("emission", emission);
        v.Field("width", width);
        v.Field("renderQueue", renderQueue);
    }
};

class MaterialAsset;

class MeshRenderer final : public Component {
public:
    std::string mesh;                                // art library name
    std::vector<MaterialSettings> materialSettings;  // content field "materials"
    // Content field "sharedMaterials": slot i draws with the shared asset's material instead of
    // its own (null entries keep their own); the list may be longer than "materials".
    std::vector<Ref<MaterialAsset>> sharedMaterials;

    void Fields(FieldVisitor& v) override;

    // The mesh, or null before the renderer awoke.
    [[nodiscard]] const MeshData* meshData() const { return mesh_; }
    // The built materials, in order; changing them changes what is drawn from the next frame.
    [[nodiscard]] std::span<Material> materials() { return materials_; }
    [[nodiscard]] const std::vector<Material*>& materialPointers() const { return pointers_; }
    // Re-reads `mesh` and `materialSettings` (after changing them from code). Throws GameError
    // naming the object for an unknown mesh or shader; an empty mesh name draws nothing.
    void Rebuild();
    // Draws slot `index` with a material owned elsewhere (a skin's, a palette's) from the next
    // frame on; null goes back to the slot's own. The material must outlive its use here.
    // An index past the list extends it (new slots draw the last sub-mesh, as extra materials
    // do); a negative one is ignored.
    void SetSharedMaterial(int index, Material* material);
    // Replaces the whole list of what is drawn.
    void SetMaterials(std::span<Material* const> list);

    // A material built from content settings.
    [[nodiscard]] static Material BuildMaterial(const MaterialSettings& s, ShaderKind kind,
                                                const std::string& name);
    // Draws a mesh made by game code instead of the named one (a fan rebuilt every frame, which
    // calls MarkChanged). The caller keeps it alive while it is set; null goes back to `mesh`.
    void SetMeshData(const MeshData* data);

    // Enabled renderers of active objects, in the order they were enabled.
    [[nodiscard]] static const std::vector<MeshRenderer*>& Enabled();

    // The shader kind of a content name; false for an unknown one.
    static bool ParseShader(const std::string& name, ShaderKind& out);

protected:
    void Awake() override { Rebuild(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    const MeshData* mesh_ = nullptr;
    const MeshData* runtimeMesh_ = nullptr;
    std::vector<Material> materials_;
    std::vector<Material*> pointers_;
    std::vector<Material*> overrides_;  // by slot; null keeps what Rebuild chose
    void ApplyOverrides();
};

}  // namespace engine
