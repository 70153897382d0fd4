// Frames drawn one after another through the GL renderer look the same when nothing changed:
// the interface pass must not disturb the meshes of the next frame (the mesh drawn last before
// it, a flat disc here, is the one that would show it).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneAssets.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/widgets/Image.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using namespace engine;

TEST(GlFrames, RepeatedFramesOfAnUnchangedSceneAreIdentical) {
    constexpr Vector2Int kSize{320, 64};
    std::string error;
    RenderWindow* window = scenetest::OffscreenWindow(kSize, error);
    ASSERT_NE(window, nullptr) << error;
    const testsupport::QuietConsole quiet;
    Engine engine;
    MeshData disc;
    {
        MeshBuilder b(disc);
        b.AddDisc({0, 0, 0}, 1.0f, 20);
        b.Finish();
    }
    SceneAssets::SetMeshSource([&](std::string_view) { return &disc; });
    GlRenderer gl;
    ASSERT_TRUE(gl.Init(error)) << error;
    {
        GameObject& camera = GameObject::Create("Camera");
        camera.transform().SetLocalPosition({0, 3, -3});
        camera.transform().LookAt({0, 0, 0});
        camera.AddComponent<SceneCamera>();
        auto& r = GameObject::Create("Disc").AddComponent<MeshRenderer>();
        r.mesh = "disc";
        MaterialSettings m;
        m.shader = "Transparent";
        m.color = {1, 0, 0, 0.8f};
        r.materialSettings = {m};
        r.Rebuild();
        GameObject& canvas = scenetest::MakeCanvas(Vector2(kSize));
        scenetest::RectAt(canvas.transform(), "Badge", {4, 4}, {20, 20})
            .gameObject()
            .AddComponent<Image>();

        SceneRenderer scene(gl);
        FrameData frame;
        Bitmap shots[3];
        for (Bitmap& shot : shots) {
            scene.BuildFrame(frame, kSize);
            gl.BeginFrame(kSize);
            gl.Render(frame);
            ASSERT_TRUE(gl.ReadPixels(shot));
            window->Present();
        }
        EXPECT_TRUE(shots[1].pixels == shots[0].pixels);
        EXPECT_TRUE(shots[2].pixels == shots[0].pixels);
    }
    gl.Shutdown();
}

}  // namespace
