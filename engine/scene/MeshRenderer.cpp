/*
 * Turns content settings into a mesh pointer and a list of material pointers, which is what gets
 * drawn. Rebuild() fills that list in layers: the renderer's own materials, then those of shared
 * assets, then overrides set from code, each replacing earlier entries. SetSharedMaterial() and
 * SetMaterials() change the overrides and the list without a rebuild. Enabled renderers also stand
 * in a shared list, in the order they were enabled.
 */
#include "engine/scene/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/scene/MaterialAsset.h"
#include "engine/scene/SceneAssets.h"

namespace engine {

namespace {
Static<std::vector<MeshRenderer*>> g_renderers{};

constexpr std::array<std::pair<const char*, ShaderKind>, 6> kShaders{{
    {"Lit", ShaderKind::Lit},
    {"Unlit", ShaderKind::Unlit},
    {"Transparent", ShaderKind::Transparent},
    {"Outline", ShaderKind::Outline},
    {"Particles", ShaderKind::Particles},
    {"Cone", ShaderKind::Cone},
}};
}  // namespace

void MeshRenderer::Fields(FieldVisitor& v) {
    v.Field("mesh", mesh);
    v.Field("materials", materialSettings);
    v.Field("sharedMaterials", sharedMaterials);
}

Material MeshRenderer::BuildMaterial(const MaterialSettings& s, ShaderKind kind,
                                     const std::string& name) {
    Material m(kind, name);
    m.SetColor(kPropColor, s.color);
    // Alpha does not count here: the default black with alpha 1 leaves the emission property
    // unset.
    if (s.emission.r > 0 || s.emission.g > 0 || s.emission.b > 0)
        m.SetColor(kPropEmissionColor, s.emission);
    if (kind == ShaderKind::Outline) m.SetFloat(kPropWidth, s.width);
    if (s.renderQueue > 0) m.renderQueue = s.renderQueue;
    return m;
}

bool MeshRenderer::ParseShader(const std::string& name, ShaderKind& out) {
    for (const auto& [n, kind] : kShaders) {
        if (name == n) {
            out = kind;
            return true;
        }
    }
    return false;
}

void MeshRenderer::SetMeshData(const MeshData* data) {
    // Remembered apart from mesh_, so a later Rebuild() still prefers it to the named mesh.
    runtimeMesh_ = data;
    mesh_ = data ? data : (mesh.empty() ? nullptr : SceneAssets::FindMesh(mesh));
}

// Builds the renderer's own materials afresh, so changes made through materials() are lost, while
// overrides are kept and applied again at the end.
void MeshRenderer::Rebuild() {
    const std::string where = "MeshRenderer on \"" + gameObject().GetPath() + "\": ";
    // No mesh named yet (a renderer added from code, filled in afterwards): nothing to draw.
    mesh_ = mesh.empty() ? nullptr : SceneAssets::FindMesh(mesh);
    if (!mesh_ && !mesh.empty()) throw GameError(where + "unknown mesh '" + mesh + "'");
    // Comes after the lookup, so an unknown mesh name is an error even while a run-time mesh is
    // set.
    if (runtimeMesh_) mesh_ = runtimeMesh_;
    materials_.clear();
    materials_.reserve(materialSettings.size());
    for (const MaterialSettings& s : materialSettings) {
        ShaderKind kind{};
        if (!ParseShader(s.shader, kind))
            throw GameError(where + "unknown shader '" + s.shader + "'");
        materials_.push_back(BuildMaterial(s, kind, mesh + "/" + s.shader));
    }
    // A mesh without materials draws with a plain lit one, as vertex colours show it.
    if (materials_.empty()) materials_.emplace_back(ShaderKind::Lit, mesh);
    pointers_.clear();
    // Addresses are taken only once materials_ is complete, because adding to a vector can move
    // its elements. Code that later adds to materials_ must refill this list.
    for (Material& m : materials_) pointers_.push_back(&m);
    // With two materials of its own and the shared list {null, A, B}, the renderer draws its first
    // own material, then A, then B.
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (!sharedMaterials[i]) continue;
        Material& shared = sharedMaterials[i]->Get();
        if (i < pointers_.size()) {
            pointers_[i] = &shared;
        } else {
            pointers_.push_back(&shared);
        }
    }
    ApplyOverrides();
}

void MeshRenderer::ApplyOverrides() {
    for (std::size_t i = 0; i < overrides_.size(); ++i) {
        if (!overrides_[i]) continue;
        if (i < pointers_.size()) {
            pointers_[i] = overrides_[i];
        } else {
            pointers_.push_back(overrides_[i]);
        }
    }
}

void MeshRenderer::SetSharedMaterial(int index, Material* material) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // New entries in between are null and so override nothing: index 3 on an empty list makes four
    // entries, the first three null.
    if (overrides_.size() <= i) overrides_.resize(i + 1, nullptr);
    overrides_[i] = material;
    if (!material && i < materials_.size()) {
        if (i < pointers_.size()) pointers_[i] = &materials_[i];
        return;
    }
    ApplyOverrides();
}

void MeshRenderer::SetMaterials(std::span<Material* const> list) {
    // Also stored as overrides, so a later Rebuild() lays the list over the newly built materials.
    overrides_.assign(list.begin(), list.end());
    pointers_.assign(list.begin(), list.end());
    // The list that is drawn holds no null pointers.
    std::erase(pointers_, nullptr);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return *g_renderers;
}

void MeshRenderer::OnEnable() {
    g_renderers->push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(*g_renderers, this);
}

}  // namespace engine
