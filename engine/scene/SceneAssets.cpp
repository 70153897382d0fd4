/*
 * Looks art up by name through two replaceable callbacks held in statics. Nothing is cached here,
 * so each lookup runs the callback again.
 */
#include "engine/scene/SceneAssets.h"

#include "engine/core/Statics.h"

namespace engine {

namespace {
Static<SceneAssets::MeshSource> g_meshes{};
Static<SceneAssets::SpriteSource> g_sprites{};
}  // namespace

void SceneAssets::SetMeshSource(MeshSource source) {
    g_meshes = std::move(source);
}

void SceneAssets::SetSpriteSource(SpriteSource source) {
    g_sprites = std::move(source);
}

const MeshData* SceneAssets::FindMesh(std::string_view name) {
    // Calling an empty std::function throws, hence the test before the call.
    return *g_meshes ? (*g_meshes)(name) : nullptr;
}

std::optional<SpriteImage> SceneAssets::FindSprite(std::string_view name) {
    if (!*g_sprites) return std::nullopt;
    return (*g_sprites)(name);
}

}  // namespace engine
