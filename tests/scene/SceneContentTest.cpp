// The scenes' rendering content: every MeshRenderer names a mesh of the art library and known
// shaders (they are only resolved when a scene activates, after the content check), and every
// level and the first scene have one main camera and light settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "tests/support/LevelScenes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Found {
    int renderers = 0;
    int mainCameras = 0;
    int lightSettings = 0;
    std::vector<std::string> errors;
};

void Walk(const json& object, const std::string& path, Found& found) {
    const std::string here =
        path.empty() ? object.value("name", "") : path + "/" + object.value("name", "");
    for (const json& c : object.value("components", json::array())) {
        const std::string type = c.value("type", "");
        const json fields = c.value("fields", json::object());
        if (type == "MeshRenderer") {
            ++found.renderers;
            // No mesh name: the renderer draws a mesh its owner builds at run time.
            const std::string mesh = fields.value("mesh", "");
            if (!mesh.empty() && !Art::ArtLibrary::Has(mesh))
                found.errors.push_back(here + ": unknown mesh '" + mesh + "'");
            for (const json& m : fields.value("materials", json::array())) {
                engine::ShaderKind kind{};
                const std::string shader = m.value("shader", "Lit");
                if (!engine::MeshRenderer::ParseShader(shader, kind))
                    found.errors.push_back(here + ": unknown shader '" + shader + "'");
            }
        } else if (type == "Camera" && fields.value("isMain", true)) {
            ++found.mainCameras;
        } else if (type == "LightAndFog") {
            ++found.lightSettings;
        }
    }
    for (const json& child : object.value("children", json::array())) Walk(child, here, found);
}

TEST(SceneContent, RenderersNameKnownMeshesAndEveryViewHasACameraAndLight) {
    const fs::path scenes = fs::path(BRISKO_CONTENT_DIR) / "scenes";
    int views = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const json doc = json::parse(in);
        Found found;
        for (const json& root : doc.at("objects")) Walk(root, "", found);
        const std::string name = entry.path().lexically_relative(scenes).string();
        for (const std::string& e : found.errors) ADD_FAILURE() << name << ": " << e;
        const bool view = name.starts_with("levels/") || name == "First.json";
        if (!view) continue;
        ++views;
        EXPECT_EQ(found.mainCameras, 1) << name;
        EXPECT_EQ(found.lightSettings, 1) << name;
        EXPECT_GT(found.renderers, 0) << name;
    }
    // The first scene, the levels and the bonus level.
    EXPECT_EQ(views, 1 + static_cast<int>(LevelScenes::Shipped().All().size()));
}

}  // namespace
