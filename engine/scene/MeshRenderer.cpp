#include "engine/scene/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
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

void MeshRenderer::Rebuild() {
    const std::string where = "MeshRenderer on \"" + gameObject().GetPath() + "\": ";
    // No mesh named yet (a renderer added from code, filled in afterwards): nothing to draw.
    mesh_ = mesh.empty() ? nullptr : SceneAssets::FindMesh(mesh);
    if (!mesh_ && !mesh.empty()) throw GameError(where + "unknown mesh '" + mesh + "'");
    materials_.clear();
    materials_.reserve(materialSettings.size());
    for (const MaterialSettings& s : materialSettings) {
        ShaderKind kind{};
        if (!ParseShader(s.shader, kind))
            throw GameError(where + "unknown shader '" + s.shader + "'");
        Material m(kind, mesh + "/" + s.shader);
        m.SetColor(kPropColor, s.color);
        if (s.emission.r > 0 || s.emission.g > 0 || s.emission.b > 0)
            m.SetColor(kPropEmissionColor, s.emission);
        if (kind == ShaderKind::Outline) m.SetFloat(kPropWidth, s.width);
        if (s.renderQueue > 0) m.renderQueue = s.renderQueue;
        materials_.push_back(std::move(m));
    }
    // A mesh without materials draws with a plain lit one, as vertex colours show it.
    if (materials_.empty()) materials_.emplace_back(ShaderKind::Lit, mesh);
    pointers_.clear();
    for (Material& m : materials_) pointers_.push_back(&m);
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
