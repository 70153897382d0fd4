// Scenes from JSON files: "scenes/First" (or "content/scenes/First.json") is
// content/scenes/First.json, in the format of ObjectDefinition.h. Prepare reads the file and checks
// its structure (and that of the prefabs it instantiates); Build creates the objects in the
// not-yet-loaded scene, reads their fields and resolves references by path within the scene.
// A build that fails leaves no objects behind and throws GameError naming file, object, field.
// Roots marked "dontDestroyOnLoad" move to the surviving scene when their scene activates.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class JsonSceneSource final : public SceneSource {
public:
    std::unique_ptr<Prepared> Prepare(const std::string& path) override;
    void Build(Scene& scene, Prepared& prepared) override;

    // The file of a scene path, under the content root.
    [[nodiscard]] static std::filesystem::path FileFor(const std::string& path);
};

}  // namespace engine
