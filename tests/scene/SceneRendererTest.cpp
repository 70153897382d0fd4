// The frame builder over the null renderer: what a small scene puts in the FrameData (camera,
// light and fog, mesh draws with their materials and world matrices, interface quads), the main
// camera's choice, content errors, the camera's projection, and allocation-free frames.
#include <gtest/gtest.h>

#include <optional>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LightAndFog.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneAssets.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/SceneTypes.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "tests/render/AllocationCounter.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using namespace engine;

// One triangle in the z = 0 plane with its normals toward -Z, the side the test cameras look from.
// The arrays are filled directly, so the bounds have to be recalculated once the positions are in.
MeshData Triangle() {
    MeshData m;
    m.name = "tri";
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.indices = {0, 1, 2};
    m.RecalculateBounds();
    return m;
}

// An opaque square of one colour in four-channel pixels. Channels go from 0..1 to bytes by
// truncation, so 1 becomes 255, and the alpha of `c` is ignored. A `border` above zero, in pixels,
// makes an Image draw the sprite as nine slices.
SpriteImage Solid(int size, Color c, int border = 0) {
    SpriteImage s{Bitmap(size, size, 4), border};
    for (std::size_t i = 0; i < s.image.pixels.size(); i += 4) {
        s.image.pixels[i] = static_cast<uint8_t>(c.r * 255);
        s.image.pixels[i + 1] = static_cast<uint8_t>(c.g * 255);
        s.image.pixels[i + 2] = static_cast<uint8_t>(c.b * 255);
        s.image.pixels[i + 3] = 255;
    }
    return s;
}

// Gives each test an engine, a null renderer and made-up content: one mesh, "tri", and sprites
// generated by name, so no art files decide the results. Tests build objects with the helpers, run
// a SceneRenderer over `renderer` and inspect what it left in `frame`.
class SceneRendererTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    SceneRendererTest() {
        // Members are constructed before this body runs, so `engine` already exists when its
        // config is reached through Engine::Current().
        Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        RegisterSceneTypes();
        // The source hands out the address of the member `tri`, so it must not be asked for a mesh
        // once the fixture is gone. Null means an unknown name, which Rebuild turns into an error.
        SceneAssets::SetMeshSource(
            [this](std::string_view name) { return name == "tri" ? &tri : nullptr; });
        // An empty optional means an unknown sprite. Unlike an unknown mesh this is no error: the
        // image is drawn as a flat colour.
        SceneAssets::SetSpriteSource([](std::string_view name) -> std::optional<SpriteImage> {
            if (name == "red") return Solid(16, {1, 0, 0, 1});
            // "big0", "big1", ...: 300-pixel images, nine to an atlas page; "huge": larger than
            // a page.
            if (name.starts_with("big")) return Solid(300, {0, 0, 1, 1});
            if (name == "huge") return Solid(1500, {0, 1, 0, 1});
            if (name == "panel") return Solid(32, {1, 1, 1, 1}, 6);
            return std::nullopt;
        });
        std::string error;
        renderer.Init(error);
    }

    // The default list holds one default MaterialSettings, so a renderer made without materials
    // still has one to draw with. With a `parent`, `position` is local to it.
    MeshRenderer& Renderer(const std::string& name, const Vector3& position,
                           std::vector<MaterialSettings> materials = {{}},
                           Transform* parent = nullptr) {
        GameObject& go = parent ? GameObject::Create(name, *parent) : GameObject::Create(name);
        go.transform().SetLocalPosition(position);
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = "tri";
        r.materialSettings = std::move(materials);
        // Rebuild resolves the mesh and shader names, so it has to follow the assignments above.
        r.Rebuild();
        return r;
    }
    // `isMain` keeps its default of true, so a camera made here competes by depth unless the test
    // clears the flag.
    SceneCamera& CameraAt(const std::string& name, const Vector3& position, float depth = 0) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetLocalPosition(position);
        auto& cam = go.AddComponent<SceneCamera>();
        cam.depth = depth;
        return cam;
    }

    // Members are destroyed in reverse order, so `frame`, whose draws point at `tri`, goes before
    // the mesh, and the engine outlives them all.
    Engine engine;
    MeshData tri = Triangle();
    NullRenderer renderer;
    FrameData frame;
};

TEST_F(SceneRendererTest, FrameHoldsTheMainCameraTheLightAndEveryEnabledRenderer) {
    SceneCamera& cam = CameraAt("Camera", {0, 2, -5});
    cam.fieldOfView = 40;
    cam.background = CameraBackground::Gradient;
    cam.gradientTop = {0, 0, 1, 1};
    auto& settings = GameObject::Create("Light").AddComponent<LightAndFog>();
    settings.fogStart = 10;
    settings.fogEnd = 20;
    settings.ambient = {0.1f, 0.2f, 0.3f, 1};

    MaterialSettings body;
    body.color = {1, 0, 0, 1};
    MaterialSettings outline;
    outline.shader = "Outline";
    outline.width = 0.05f;
    Renderer("A", {1, 0, 0}, {body, outline});
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({0, 0, 3});
    parent.transform().SetLocalScale(Vector3(2));
    // Local (1, 0, 0) is doubled by the parent's scale and then moved by (0, 0, 3), which gives
    // the world position (2, 0, 3) checked at the end.
    Renderer("B", {1, 0, 0}, {{}}, &parent.transform());
    // Two separate ways of being switched off, the object inactive and the component disabled;
    // neither may add a draw.
    Renderer("Hidden", {0, 0, 0}).gameObject().SetActive(false);
    Renderer("Disabled", {0, 0, 0}).SetEnabled(false);

    SceneRenderer scene(renderer);
    scene.BuildFrame(frame, {320, 480});

    EXPECT_EQ(frame.camera.position, Vector3(0, 2, -5));
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 40);
    EXPECT_EQ(frame.camera.background, CameraBackground::Gradient);
    EXPECT_FLOAT_EQ(frame.camera.gradientTop.b, 1);
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_FLOAT_EQ(frame.fog.start, 10);
    EXPECT_FLOAT_EQ(frame.light.ambient.g, 0.2f);
    // No canvas was made in this test: BuildFrame itself stores its size argument as the canvas
    // screen size.
    EXPECT_EQ(Canvas::ScreenSize(), Vector2(320, 480));

    ASSERT_EQ(frame.meshes.size(), 2u);  // the two renderers
    const MeshDraw& a = frame.meshes[0];
    EXPECT_EQ(a.mesh, &tri);
    ASSERT_EQ(a.materialCount, 2u);
    // The materials of the draws share one list of pointers, and a draw owns `materialCount`
    // entries from `firstMaterial` on. They keep the order of materialSettings, so the body comes
    // first and the outline second.
    const Material& first = *frame.materialRefs[a.firstMaterial];
    const Material& second = *frame.materialRefs[a.firstMaterial + 1];
    EXPECT_EQ(first.kind, ShaderKind::Lit);
    EXPECT_FLOAT_EQ(first.GetColor(kPropColor).g, 0);
    EXPECT_EQ(second.kind, ShaderKind::Outline);
    EXPECT_FLOAT_EQ(second.GetFloat(kPropWidth), 0.05f);
    // Matrices are stored by column, so column 3 is the translation.
    EXPECT_EQ(Vector3(a.world[3]), Vector3(1, 0, 0));
    // The child is placed through its parent's position and scale.
    EXPECT_EQ(Vector3(frame.meshes[1].world[3]), Vector3(2, 0, 3));
    // Column 0 is the local X axis in world space, and its length is the parent's scale of 2.
    EXPECT_FLOAT_EQ(frame.meshes[1].world[0][0], 2);
}

TEST_F(SceneRendererTest, MainCameraIsTheDeepestEnabledMainCamera) {
    EXPECT_EQ(SceneCamera::main(), nullptr);
    SceneCamera& menu = CameraAt("Menu", {-100, 0, 0}, -1);
    SceneCamera& level = CameraAt("Level", {0, 10, 0}, 0);
    SceneCamera& overlay = CameraAt("Overlay", {5, 5, 5}, 5);
    // Depth 5 would win if depth alone counted; clearing the flag takes this camera out of the
    // choice.
    overlay.isMain = false;
    EXPECT_EQ(SceneCamera::main(), &level);

    SceneRenderer scene(renderer);
    level.gameObject().SetActive(false);  // the level unloads: the menu view is back
    EXPECT_EQ(SceneCamera::main(), &menu);
    scene.BuildFrame(frame, {100, 100});
    EXPECT_EQ(frame.camera.position, Vector3(-100, 0, 0));

    // A second camera of the same depth enabled later takes over.
    SceneCamera& later = CameraAt("Later", {1, 1, 1}, -1);
    EXPECT_EQ(SceneCamera::main(), &later);

    // The overlay camera is still enabled here, so the default view below also shows that a camera
    // not marked main is no fallback.
    menu.SetEnabled(false);
    later.SetEnabled(false);
    scene.BuildFrame(frame, {100, 100});
    EXPECT_EQ(frame.camera.position, Camera{}.position);  // no camera: the default view
}

TEST_F(SceneRendererTest, UnknownMeshOrShaderFailsNamingTheObject) {
    struct Case {
        const char* mesh;
        const char* shader;
        const char* message;
    };
    const Case cases[] = {
        {"nope", "Lit", "MeshRenderer on \"Parent/Thing\": unknown mesh 'nope'"},
        {"tri", "Glossy", "MeshRenderer on \"Parent/Thing\": unknown shader 'Glossy'"},
    };
    GameObject& parent = GameObject::Create("Parent");
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create("Thing", parent.transform());
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = c.mesh;
        MaterialSettings m;
        m.shader = c.shader;
        r.materialSettings = {m};
        // Only Rebuild is wrapped, because a wrong name is accepted until it is resolved there.
        // The message carries the object's path from its root, not just its own name.
        EXPECT_EQ(testsupport::ErrorOf([&] { r.Rebuild(); }), c.message)
            << c.mesh << " " << c.shader << " was accepted";
        // The next case creates another "Thing" under the same parent, so this one is removed at
        // once instead of at the end of a frame.
        DestroyImmediate(go);
    }
}

TEST_F(SceneRendererTest, CameraProjectsWorldPointsToScreenPixels) {
    // No frame is built in this test, so the screen size that the projection scales to is set by
    // hand.
    Canvas::SetScreenSize({200, 100});
    SceneCamera& cam = CameraAt("Camera", {0, 0, 0});
    cam.fieldOfView = 90;  // tan(45) = 1: at distance 10 the screen spans 20 high, 40 wide
    struct Case {
        Vector3 camera;
        float yaw;
        Vector3 world;
        Vector3 screen;  // x, y pixels, depth
    };
    // With 100 pixels for 20 units, one unit at distance 10 is 5 pixels, counted from the centre
    // (100, 50). World x = 10 gives 100 + 50 = 150, y = 5 gives 50 + 25 = 75, and (-20, -10) lands
    // on the corner (0, 0), so screen y grows upward.
    const Case cases[] = {
        {{0, 0, 0}, 0, {0, 0, 10}, {100, 50, 10}},    {{0, 0, 0}, 0, {10, 0, 10}, {150, 50, 10}},
        {{0, 0, 0}, 0, {0, 5, 10}, {100, 75, 10}},    {{0, 0, 0}, 0, {-20, -10, 10}, {0, 0, 10}},
        {{5, 0, 0}, 90, {15, 0, 0}, {100, 50, 10}},    // turned to look along +X
        {{5, 0, 0}, 90, {15, 0, -10}, {150, 50, 10}},  // its right is -Z
    };
    for (const Case& c : cases) {
        cam.transform().SetLocalPosition(c.camera);
        cam.transform().SetLocalEulerAngles({0, c.yaw, 0});
        const Vector3 p = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(p.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(p.z, c.screen.z, 1e-3f);
        // The interface projects world points through the main camera the same way.
        const Vector2 viaCanvas = Canvas::ProjectToScreen(c.world);
        EXPECT_NEAR(viaCanvas.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(viaCanvas.y, c.screen.y, 1e-3f);
        // And a touch at that pixel casts a ray through the point.
        const Ray ray = cam.ScreenPointToRay({p.x, p.y});
        const Vector3 toPoint = glm::normalize(c.world - ray.origin);
        // The dot product of two unit vectors is 1 only when they point the same way, so the check
        // does not depend on how far along the ray the point lies.
        EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-4f);
    }
    cam.transform().SetLocalPosition({0, 0, 0});
    cam.transform().SetLocalEulerAngles({0, 0, 0});
    // Depth is signed, which lets a caller tell a point behind the camera from one in front; the
    // pixel coordinates alone would not show it.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

TEST_F(SceneRendererTest, InterfaceImagesAndTextBecomeQuadsOnSharedTextures) {
    GameObject& canvas = scenetest::MakeCanvas({400, 300});
    Transform& root = canvas.transform();
    auto& plain =
        scenetest::RectAt(root, "Plain", {10, 10}, {50, 20}).gameObject().AddComponent<Image>();
    plain.color = {0, 1, 0, 1};
    auto& red =
        scenetest::RectAt(root, "Red", {100, 10}, {40, 40}).gameObject().AddComponent<Image>();
    red.sprite = "red";
    red.type = ImageType::Filled;
    red.fillMethod = ImageFillMethod::Radial360;
    red.fillOrigin = 2;
    red.fillAmount = 0.25f;
    auto& panel =
        scenetest::RectAt(root, "Panel", {200, 10}, {100, 60}).gameObject().AddComponent<Image>();
    panel.sprite = "panel";
    auto& unknown =
        scenetest::RectAt(root, "Unknown", {10, 100}, {30, 30}).gameObject().AddComponent<Image>();
    unknown.sprite = "no_such_sprite";
    auto& text =
        scenetest::RectAt(root, "Label", {10, 200}, {300, 60}).gameObject().AddComponent<Text>();
    text.SetText("Hi");
    text.SetFontSize(40);

    SceneRenderer scene(renderer);
    scene.BuildFrame(frame, {400, 300});
    // 1 plain + 1 filled + 9 panel slices + 1 unknown + 2 glyphs.
    ASSERT_EQ(frame.ui.size(), 14u);
    const UiQuad& q0 = frame.ui[0];
    EXPECT_EQ(q0.min, Vector2(10, 10));
    EXPECT_EQ(q0.max, Vector2(60, 30));
    EXPECT_EQ(q0.color.g, 1);
    // An image without a sprite still gets the atlas texture, so flat and sprite images can share
    // one texture.
    EXPECT_NE(q0.texture, kNoTexture);
    const UiQuad& q1 = frame.ui[1];
    EXPECT_EQ(q1.texture, q0.texture);  // one atlas for every image
    EXPECT_NE(q1.uvMin, q0.uvMin);
    // The fill travels as settings on a single quad; the frame builder does not cut the image into
    // a wedge.
    EXPECT_EQ(q1.fill, UiFill::Radial360);
    EXPECT_EQ(q1.fillOrigin, 2);
    EXPECT_FLOAT_EQ(q1.fillAmount, 0.25f);
    // The panel keeps its 6-pixel border and stretches the middle.
    EXPECT_EQ(frame.ui[2].min, Vector2(200, 10));
    // The first slice is the bottom-left corner, ending at 200 + 6 and 10 + 6. The ninth is the
    // top-right one, ending at the panel's far corner, 200 + 100 and 10 + 60.
    EXPECT_EQ(frame.ui[2].max, Vector2(206, 16));
    EXPECT_EQ(frame.ui[10].max, Vector2(300, 70));
    // A name the sprite source does not know draws as a flat colour, like a plain image.
    EXPECT_EQ(frame.ui[11].uvMin, q0.uvMin);
    const UiQuad& glyph = frame.ui[12];
    EXPECT_TRUE(glyph.alphaTexture);
    EXPECT_TRUE(glyph.uvFromTop);
    EXPECT_NE(glyph.texture, kNoTexture);
    EXPECT_NE(glyph.texture, q0.texture);
    EXPECT_EQ(renderer.LiveTextures(), 2u);  // the sprite atlas and one glyph page

    // Later frames reuse the textures.
    scene.BuildFrame(frame, {400, 300});
    EXPECT_EQ(frame.ui.size(), 14u);
    EXPECT_EQ(renderer.LiveTextures(), 2u);
    EXPECT_EQ(frame.ui[12].texture, glyph.texture);
}

TEST_F(SceneRendererTest, SpritesPastAFullAtlasPageGoOnANewPageAndEarlierOnesStay) {
    GameObject& canvas = scenetest::MakeCanvas({400, 300});
    Transform& root = canvas.transform();
    const auto image = [&](const std::string& sprite, float x) {
        auto& i =
            scenetest::RectAt(root, sprite, {x, 10}, {20, 20}).gameObject().AddComponent<Image>();
        i.sprite = sprite;
    };
    // Three 300-pixel sprites take 900 of a page's 1024 pixels and a fourth would need 1200, so a
    // page holds three by three. The position on the screen has no part in the packing.
    for (int i = 0; i < 9; ++i) image("big" + std::to_string(i), 25.0f * static_cast<float>(i));
    SceneRenderer scene(renderer);
    scene.BuildFrame(frame, {400, 300});
    ASSERT_EQ(frame.ui.size(), 9u);
    const TextureId first = frame.ui[0].texture;
    EXPECT_EQ(renderer.TextureSize(first), Vector2Int(1024, 1024)) << "pages start small";
    for (const UiQuad& q : frame.ui) EXPECT_EQ(q.texture, first) << "nine fit on one page";
    // A copy, because the next BuildFrame refills frame.ui.
    const std::vector<UiQuad> before(frame.ui.begin(), frame.ui.end());

    // A tenth no longer fits: it starts a second page; a sprite larger than a page gets its own.
    image("big9", 250);
    image("huge", 300);
    scene.BuildFrame(frame, {400, 300});
    ASSERT_EQ(frame.ui.size(), 11u);
    // Adding sprites must not repack a page: the earlier quads keep both their texture and their
    // coordinates.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(frame.ui[i].texture, first) << i;
        EXPECT_EQ(frame.ui[i].uvMin, before[i].uvMin) << i;
        EXPECT_EQ(frame.ui[i].uvMax, before[i].uvMax) << i;
    }
    const TextureId second = frame.ui[9].texture, third = frame.ui[10].texture;
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(renderer.TextureSize(second), Vector2Int(1024, 1024));
    EXPECT_EQ(renderer.TextureSize(third), Vector2Int(2048, 2048));
    // Texture coordinates are fractions of the page, so 1500 pixels on a 2048 page span about
    // 0.732.
    EXPECT_NEAR(frame.ui[10].uvMax.x - frame.ui[10].uvMin.x, 1500.0f / 2048.0f, 1e-4f);

    // A small sprite fills the room left on the first page and uploads only the rows it took.
    const std::size_t uploaded = renderer.UploadedPixels();
    image("red", 350);
    scene.BuildFrame(frame, {400, 300});
    ASSERT_EQ(frame.ui.size(), 12u);
    // The search for room goes back to the first page even though two newer ones exist.
    EXPECT_EQ(frame.ui[11].texture, first);
    // Whole rows of the page are uploaded: the 16-pixel sprite with 4 of padding takes 20 rows of
    // 1024, or 20480 pixels, instead of the page's 1048576.
    EXPECT_EQ(renderer.UploadedPixels() - uploaded, 1024u * (16 + 4)) << "its padded rows only";
    scene.BuildFrame(frame, {400, 300});
    EXPECT_EQ(renderer.UploadedPixels() - uploaded, 1024u * (16 + 4)) << "nothing new, no upload";
}

TEST_F(SceneRendererTest, SceneOfMeshesAllocatesNothingOnceWarm) {
    CameraAt("Camera", {0, 5, -10});
    GameObject::Create("Light").AddComponent<LightAndFog>();
    MaterialSettings outline;
    outline.shader = "Outline";
    for (int i = 0; i < 50; ++i) {
        Renderer("R" + std::to_string(i), {static_cast<float>(i), 0, 0}, {{}, outline});
    }
    SceneRenderer scene(renderer);
    scene.BuildFrame(frame, {540, 960});
    // The frames before counting let the storage in `frame` and `scene` grow to its final size.
    // The counted frames must reuse these same two objects, or they would have to grow it again.
    scene.BuildFrame(frame, {540, 960});
    std::size_t allocations = 0;
    {
        render_test::AllocationCounter counter;
        for (int i = 0; i < 10; ++i) scene.BuildFrame(frame, {540, 960});
        // The count is read inside the counter's scope and checked after it, so allocations made
        // by the assertion are not included.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Guards against an empty frame, which would also allocate nothing.
    EXPECT_EQ(frame.meshes.size(), 50u);
}

TEST_F(SceneRendererTest, SteadyInterfaceAllocatesNothingOnceWarm) {
    GameObject& canvas = scenetest::MakeCanvas({400, 300});
    Transform& root = canvas.transform();
    for (int i = 0; i < 8; ++i) {
        auto& image =
            scenetest::RectAt(root, "Image" + std::to_string(i), {10.0f + 40 * i, 10}, {30, 30})
                .gameObject()
                .AddComponent<Image>();
        // Too long for a string's inline buffer, so copying the name into a std::string on each
        // frame would show up in the count. The sprite source does not know it either, so the
        // unknown-sprite path is covered as well.
        image.sprite = "a_sprite_name_longer_than_small_strings";
        auto& text =
            scenetest::RectAt(root, "Text" + std::to_string(i), {10, 50.0f + 30 * i}, {300, 28})
                .gameObject()
                .AddComponent<Text>();
        text.SetText("Level " + std::to_string(i + 1) + ": a line of text");
    }
    SceneRenderer scene(renderer);
    scene.BuildFrame(frame, {400, 300});
    scene.BuildFrame(frame, {400, 300});
    std::size_t allocations = 0;
    {
        render_test::AllocationCounter counter;
        for (int i = 0; i < 10; ++i) scene.BuildFrame(frame, {400, 300});
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u) << "texts that did not change are not laid out again";
    // The eight images give eight quads, so a larger number proves that text was drawn too.
    EXPECT_GT(frame.ui.size(), 8u);
}

}  // namespace
