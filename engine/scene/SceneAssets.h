// Where the scene's components get their meshes and interface images by name. The engine does
// not know the game's art: the game installs a mesh source (names to procedural meshes) and a
// sprite source (sprite names to bitmaps) at start-up. Both reset with the engine.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/render/Bitmap.h"
#include "engine/render/MeshData.h"

namespace engine {

// An interface image. A border > 0 marks a stretchable panel: that many pixels at each edge
// keep their size on screen (nine-slice) while the middle stretches.
struct SpriteImage {
    Bitmap image;  // RGBA
    int border = 0;
};

class SceneAssets {
public:
    // Meshes live for the whole run (content); the source returns null for unknown names.
    using MeshSource = std::function<const MeshData*(std::string_view name)>;
    using SpriteSource = std::function<std::optional<SpriteImage>(std::string_view name)>;

    static void SetMeshSource(MeshSource source);
    static void SetSpriteSource(SpriteSource source);

    // Null when there is no source or it does not know the name.
    [[nodiscard]] static const MeshData* FindMesh(std::string_view name);
    [[nodiscard]] static std::optional<SpriteImage> FindSprite(std::string_view name);
};

}  // namespace engine
