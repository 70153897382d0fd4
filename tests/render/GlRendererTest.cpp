// The GL renderer on Mesa's software rasteriser, offscreen: small scenes compared with golden
// images, plus pixel checks that hold whatever the goldens say (blending really blends, an
// outline really surrounds the body, a radial fill really stops at its angle).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWindow.h"
#include "tests/render/AllocationCounter.h"
#include "tests/render/GoldenImage.h"
#include "tools/art/ArenaScene.h"

// Under the leak checker: the GL driver keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook by its C name. Each line is one pattern, and a leak is ignored
    // when the pattern matches a module, file or function in its stack.
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libgallium\n";
}

using namespace engine;

namespace {

// Golden images and the pixel positions in the tests are tied to this size; changing it means
// redoing both. The square shape also makes the horizontal field of view equal the vertical one.
constexpr int kSize = 128;

// One offscreen window and context for the whole test program, opened on first use and never
// closed: every test gets a fresh renderer on it. Closing and reopening contexts makes the GL
// driver unload and reload itself, which leaves allocations the leak checker cannot attribute.
RenderWindow& SharedWindow(std::string& error) {
    // Runs once for the whole program. The pointer is never deleted, so the window is not closed
    // at exit either.
    static RenderWindow* window = [&] {
        // No display here: the offscreen driver over EGL. A context must be available (CI has
        // Mesa), so failing to get one is a failure, not a skip.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto* w = new RenderWindow;
        RenderWindowOptions options;
        options.offscreen = true;
        options.width = kSize;
        options.height = kSize;
        // The result is not checked here: IsOpen below tells every caller, not only the first,
        // whether this worked.
        w->Open(options, error);
        return w;
    }();
    // Only the first call gets the message from Open; later ones arrive with an empty string and
    // need a text of their own.
    if (!window->IsOpen() && error.empty()) error = "the offscreen window could not be opened";
    return *window;
}

class GlRendererTest : public ::testing::Test {
protected:
    GlRendererTest() : window_(SharedWindow(windowError_)) {}

    void SetUp() override {
        // A failed assertion in SetUp makes googletest skip the test body, so no test runs without
        // a window.
        ASSERT_TRUE(window_.IsOpen()) << windowError_;
        std::string error;
        ASSERT_TRUE(renderer_.Init(error)) << error;
        frame_.camera.position = {0, 1.5f, -5};
        frame_.camera.LookAt({0, 0.5f, 0});
        frame_.camera.fieldOfView = 50;
        frame_.camera.clearColor = {0.2f, 0.25f, 0.3f, 1};
        frame_.light = {};
    }
    // Also runs after tests that have shut the renderer down themselves, so Shutdown must accept a
    // second call.
    void TearDown() override { renderer_.Shutdown(); }

    // Renders frame_ as it stands and leaves it filled, so a second call draws the same scene.
    // Checks use EXPECT because ASSERT needs a function that returns nothing.
    Bitmap Draw() {
        renderer_.BeginFrame(window_.DrawableSize());
        renderer_.Render(frame_);
        EXPECT_EQ(renderer_.Stats().glErrors, 0);
        Bitmap out;
        // Read before Present, since the back buffer may be undefined after a swap.
        EXPECT_TRUE(renderer_.ReadPixels(out));
        window_.Present();
        return out;
    }

    static MeshData Sphere(float r) {
        MeshData m;
        m.name = "sphere";
        MeshBuilder b(m);
        b.AddEllipsoid({0, 0, 0}, Vector3(r), 24, 16);
        b.Finish();
        return m;
    }
    static MeshData Box(Vector3 size) {
        MeshData m;
        m.name = "box";
        MeshBuilder b(m);
        b.AddBox({0, 0, 0}, size);
        b.Finish();
        return m;
    }

    // The sky gradient and the warm fog from `start` to `end` that the lit scenes share.
    void GradientAndFog(float start, float end) {
        frame_.camera.background = CameraBackground::Gradient;
        frame_.camera.gradientTop = {0.3f, 0.55f, 0.95f, 1};
        frame_.camera.gradientBottom = {0.95f, 0.85f, 0.7f, 1};
        frame_.fog = {true, {0.95f, 0.85f, 0.7f, 1}, start, end};
    }

    // Pixel at (x, y) counted from the bottom-left, like screen coordinates.
    static const uint8_t* Pixel(const Bitmap& b, int x, int y) { return b.At(x, b.height - 1 - y); }

    // Declared before window_ because members are built in this order and the window's initialiser
    // writes into this string.
    std::string windowError_;
    RenderWindow& window_;
    GlRenderer renderer_;
    FrameData frame_;
};

// The largest difference of any channel of any pixel.
int WorstDifference(const Bitmap& a, const Bitmap& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

TEST_F(GlRendererTest, LitMeshInLinearFogOverGradient) {
    MeshData floor = Box({40, 0.1f, 40});
    MeshData ball = Sphere(0.8f);
    Material floorMat(ShaderKind::Lit, "floor");
    floorMat.SetColor(kPropColor, {0.55f, 0.85f, 0.45f, 1});
    Material ballMat(ShaderKind::Lit, "ball");
    ballMat.SetColor(kPropColor, {1.0f, 0.45f, 0.2f, 1});
    GradientAndFog(4.0f, 18.0f);
    frame_.AddMesh(floor, floorMat, TrsMatrix({0, -0.05f, 10}, IdentityRotation()));
    frame_.AddMesh(ball, ballMat, TrsMatrix({0, 0.8f, 0}, IdentityRotation()));
    const Bitmap image = Draw();

    // The far floor has faded into the fog colour, the near floor has not.
    const uint8_t* far = Pixel(image, 64, 70);
    const uint8_t* near = Pixel(image, 64, 3);
    EXPECT_GT(far[0], near[0]) << "fog should pull the far floor towards the warm fog colour";
    EXPECT_EQ(renderer_.Stats().drawCalls, 3);  // gradient, floor, sphere
    EXPECT_EQ(render_test::CompareWithGolden(image, "lit_mesh_fog"), "");
}

TEST_F(GlRendererTest, FlatMeshesLitPerVertexLookAsLitPerPixel) {
    // Flat meshes take the cheaper per-vertex variant. The same meshes with one corner normal
    // bent by a hair are not flat and take the per-pixel shader: the pictures must agree, with
    // fog, the rim at grazing angles, emission, a tint mask and see-through materials.
    MeshData floor = Box({40, 0.1f, 40});
    MeshData cube = Box({1.4f, 1.4f, 1.4f});
    cube.colors.assign(cube.positions.size(), Color{0.3f, 0.9f, 0.6f, 1});
    for (size_t t = 0; t < cube.indices.size(); t += 12) {
        for (size_t k = 0; k < 6; ++k) cube.colors[cube.indices[t + k]].a = 0.0f;  // keeps its own
    }
    MeshData pane = Box({1.5f, 1.0f, 0.1f});
    Material floorMat(ShaderKind::Lit, "floor");
    floorMat.SetColor(kPropColor, {0.55f, 0.85f, 0.45f, 1});
    Material cubeMat(ShaderKind::Lit, "cube");
    cubeMat.SetColor(kPropColor, {1.0f, 0.45f, 0.2f, 1});
    cubeMat.SetColor(kPropEmissionColor, {0.1f, 0.05f, 0.2f, 1});
    Material glass(ShaderKind::Transparent, "glass");
    glass.SetColor(kPropColor, {0.2f, 0.5f, 1.0f, 0.5f});
    GradientAndFog(3.0f, 16.0f);
    const auto draw = [&](const MeshData& f, const MeshData& c, const MeshData& p) {
        frame_.Clear();
        frame_.AddMesh(f, floorMat, TrsMatrix({0, -0.05f, 10}, IdentityRotation()));
        frame_.AddMesh(c, cubeMat, TrsMatrix({0.6f, 0.7f, 1}, EulerDegrees({10, 35, 0})));
        frame_.AddMesh(p, glass, TrsMatrix({-0.8f, 0.6f, -1}, EulerDegrees({0, -60, 0})));
        return Draw();
    };
    const auto bent = [](MeshData m) {
        m.normals[m.indices[1]] += Vector3(0, 1e-3f, 0);
        return m;
    };
    ASSERT_TRUE(floor.IsFlatShaded() && cube.IsFlatShaded() && pane.IsFlatShaded());
    const Bitmap perVertex = draw(floor, cube, pane);
    const Bitmap perPixel = draw(bent(floor), bent(cube), bent(pane));
    EXPECT_LE(WorstDifference(perVertex, perPixel), 2)
        << "the per-vertex variant of flat meshes changed the picture";
}

TEST_F(GlRendererTest, DrawsTheFogDoesNotReachLookTheSameWithoutTheFogShader) {
    // The box's bounds reach past a fog start of 6.02 along the view while its corners stay
    // nearer: the fogged shader runs and clamps to no fog. Moved out to 50, the start leaves the
    // whole box fog-free, and the shader without fog must draw the same picture.
    MeshData box = Box({1, 1, 1});
    MeshData ball = Sphere(0.3f);
    Material boxMat(ShaderKind::Lit, "box");
    boxMat.SetColor(kPropColor, {0.9f, 0.5f, 0.2f, 1});
    Material ballMat(ShaderKind::Unlit, "ball");
    ballMat.SetColor(kPropColor, {0.2f, 0.6f, 0.9f, 1});
    const auto draw = [&](float start) {
        frame_.Clear();
        frame_.fog = {true, {0.95f, 0.85f, 0.7f, 1}, start, start + 10};
        frame_.AddMesh(box, boxMat, TrsMatrix({0, 0, 0}, EulerDegrees({0, 30, 0})));
        frame_.AddMesh(ball, ballMat, TrsMatrix({0.2f, 0.9f, -0.3f}, IdentityRotation()));
        return Draw();
    };
    const Bitmap fogged = draw(6.02f);
    const Bitmap fogFree = draw(50);
    EXPECT_LE(WorstDifference(fogged, fogFree), 1);
    // And fog that does reach it shows.
    EXPECT_GT(WorstDifference(draw(3), fogFree), 20);
}

TEST_F(GlRendererTest, VertexLightingKeepsThePictureOfFinelyCutMeshes) {
    // The cheaper quality works the lit colour out per vertex. On a floor cut into unit tiles
    // that the fog's start crosses, and on a round body with its rim, the picture stays that of
    // the per-pixel shader but for a few pixels.
    MeshData floor;
    floor.name = "tiles";
    {
        MeshBuilder b(floor);
        for (int x = -20; x < 20; ++x) {
            for (int z = -6; z < 34; ++z) {
                const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
                b.AddQuad({fx, 0, fz}, {fx, 0, fz + 1}, {fx + 1, 0, fz + 1}, {fx + 1, 0, fz});
            }
        }
        b.Finish();
    }
    MeshData ball = Sphere(0.8f);
    Material floorMat(ShaderKind::Lit, "floor");
    floorMat.SetColor(kPropColor, {0.55f, 0.85f, 0.45f, 1});
    Material ballMat(ShaderKind::Lit, "ball");
    ballMat.SetColor(kPropColor, {1.0f, 0.45f, 0.2f, 1});
    GradientAndFog(4.0f, 18.0f);
    frame_.AddMesh(floor, floorMat, Matrix4(1.0f));
    frame_.AddMesh(ball, ballMat, TrsMatrix({0, 0.8f, 0}, IdentityRotation()));
    const Bitmap perPixel = Draw();
    renderer_.SetOptions({0, true, 1});
    ASSERT_TRUE(renderer_.VertexLighting());
    const Bitmap perVertex = Draw();
    EXPECT_GT(Pixel(perVertex, 64, 3)[1], Pixel(perVertex, 64, 3)[2]) << "the floor is drawn";
    // A few pixels where the ramp turns and at the ball's edge move most.
    size_t moved = 0;
    for (size_t i = 0; i < perPixel.pixels.size(); ++i)
        moved += std::abs(int(perPixel.pixels[i]) - int(perVertex.pixels[i])) > 4 ? 1 : 0;
    EXPECT_LE(WorstDifference(perPixel, perVertex), 20);
    EXPECT_LT(moved, perPixel.pixels.size() / 200)
        << moved << " channel values moved by more than 4";
    renderer_.SetOptions({0, true, GlRendererOptions::kAutoLighting});
    EXPECT_EQ(renderer_.VertexLighting(), renderer_.IsSoftwareRasterizer());
}

TEST_F(GlRendererTest, TransparentObjectBlendsOverOpaqueWhateverTheSubmissionOrder) {
    MeshData box = Box({1.6f, 1.6f, 0.2f});
    MeshData ball = Sphere(0.6f);
    Material red(ShaderKind::Unlit, "red");
    red.SetColor(kPropColor, {1, 0, 0, 1});
    Material glass(ShaderKind::Transparent, "glass");
    glass.SetColor(kPropColor, {0.1f, 0.4f, 1.0f, 0.5f});
    Material farGlass(ShaderKind::Transparent, "far glass");
    farGlass.SetColor(kPropColor, {0.1f, 1.0f, 0.3f, 0.5f});
    frame_.camera.position = {0, 0, -4};
    frame_.camera.LookAt({0, 0, 0});

    const auto scene = [&](bool transparentFirst) {
        // Clear drops the queued draws; the camera set above has to survive it.
        frame_.Clear();
        const Matrix4 boxAt = TrsMatrix({0.5f, 0, 1.5f}, IdentityRotation());
        const Matrix4 nearBall = TrsMatrix({-0.2f, 0, 0}, IdentityRotation());
        const Matrix4 farBall = TrsMatrix({-0.6f, 0.2f, 0.8f}, IdentityRotation());
        if (!transparentFirst) frame_.AddMesh(box, red, boxAt);
        frame_.AddMesh(ball, glass, nearBall);  // nearer one first: the sort must fix it
        frame_.AddMesh(ball, farGlass, farBall);
        if (transparentFirst) frame_.AddMesh(box, red, boxAt);
        return Draw();
    };
    const Bitmap a = scene(false);
    const Bitmap b = scene(true);
    EXPECT_EQ(a.pixels, b.pixels) << "the passes, not the submission order, decide the result";

    // Where the near glass covers the red box both colours show.
    const uint8_t* over = Pixel(a, 64, 64);
    EXPECT_GT(over[0], 60);
    EXPECT_GT(over[2], 60);
    EXPECT_EQ(render_test::CompareWithGolden(a, "transparent_over_opaque"), "");
}

TEST_F(GlRendererTest, OutlineDrawsADarkHullAroundTheBody) {
    MeshData ball = Sphere(0.9f);
    Material body(ShaderKind::Lit, "body");
    body.SetColor(kPropColor, {1.0f, 0.8f, 0.2f, 1});
    Material outline(ShaderKind::Outline, "outline");
    outline.SetColor(kPropColor, {0.05f, 0.05f, 0.1f, 1});
    outline.SetFloat(kPropWidth, 0.12f);
    frame_.camera.position = {0, 0, -4};
    frame_.camera.LookAt({0, 0, 0});
    frame_.AddMesh(ball, body, outline, Matrix4(1.0f));
    const Bitmap image = Draw();

    // Scan left from the centre: body colour, then the dark hull, then the background.
    int firstDark = -1, firstBackground = -1;
    for (int x = 64; x >= 0; --x) {
        const uint8_t* p = Pixel(image, x, 64);
        const bool dark = p[0] < 40 && p[1] < 40 && p[2] < 50;
        // The clear colour from SetUp as bytes: 0.2 * 255 = 51 and 0.25 * 255 = 63.75, near 64. A
        // tolerance of 3 covers rounding.
        const bool background = std::abs(p[0] - 51) < 4 && std::abs(p[1] - 64) < 4;
        // Only the first hit counts. The scan runs towards smaller x, so the colour met first has
        // the larger x.
        if (dark && firstDark < 0) firstDark = x;
        if (background && firstBackground < 0) firstBackground = x;
    }
    ASSERT_GE(firstDark, 0) << "no outline pixels";
    EXPECT_GT(firstDark, firstBackground) << "the outline lies between body and background";
    // If the hull starts at x = 20 and the background at 16, the hull covers 20 to 17, four
    // pixels.
    EXPECT_GE(firstDark - firstBackground, 2) << "outline at least two pixels wide here";
    EXPECT_EQ(render_test::CompareWithGolden(image, "outline"), "");
}

TEST_F(GlRendererTest, InterfaceFillsAndAlphaGlyphs) {
    frame_.camera.clearColor = {0, 0, 0, 1};
    // Radial 360 fill from the top, clockwise, 25%: only the upper-right quarter is drawn.
    UiQuad radial;
    radial.min = {8, 56};
    radial.max = {64, 112};
    radial.color = {1, 0.8f, 0.1f, 1};
    radial.fill = UiFill::Radial360;
    radial.fillOrigin = ui_fill_origin::kRadialTop;
    radial.fillAmount = 0.25f;
    frame_.AddUi(radial);
    // A horizontal bar filled 60% from the left, at half opacity.
    UiQuad bar;
    bar.min = {8, 16};
    bar.max = {120, 32};
    bar.color = {0.2f, 0.9f, 0.3f, 1};
    bar.opacity = 0.5f;
    bar.fill = UiFill::Horizontal;
    bar.fillOrigin = ui_fill_origin::kLeft;
    bar.fillAmount = 0.6f;
    frame_.AddUi(bar);
    // A glyph from a one-channel atlas: a plus sign, tinted.
    Bitmap glyph(16, 16, 1);
    for (int i = 0; i < 16; ++i) {
        for (int w = 6; w < 10; ++w) {
            *glyph.At(i, w) = 255;
            *glyph.At(w, i) = 255;
        }
    }
    const TextureId atlas = renderer_.CreateTexture(glyph, TextureFilter::Nearest);
    ASSERT_NE(atlas, kNoTexture);
    UiQuad text;
    text.min = {80, 64};
    text.max = {112, 96};
    text.texture = atlas;
    text.alphaTexture = true;
    text.color = {0.4f, 0.8f, 1.0f, 1};
    frame_.AddUi(text);
    const Bitmap image = Draw();

    // The quad's centre is (36, 84), and the three samples lie 14 pixels from it on each axis, in
    // the middle of a quarter.
    const uint8_t* upperRight = Pixel(image, 50, 98);
    const uint8_t* upperLeft = Pixel(image, 22, 98);
    const uint8_t* lowerRight = Pixel(image, 50, 70);
    EXPECT_GT(upperRight[0], 200) << "inside the filled sector";
    EXPECT_LT(upperLeft[0], 10) << "before the sector's start";
    EXPECT_LT(lowerRight[0], 10) << "past the fill amount";
    // The bar is 112 wide, so 60% ends at 8 + 67.2 = 75.2, between the two samples. Inside it
    // green is 0.9 * 0.5 * 255 = 114.75.
    const uint8_t* barIn = Pixel(image, 60, 24);
    const uint8_t* barOut = Pixel(image, 100, 24);
    EXPECT_NEAR(barIn[1], 115, 6) << "half-opaque green over black";
    EXPECT_LT(barOut[1], 5);
    // Each texel covers 2 by 2 pixels. (96, 80) is 16 pixels into the quad, at texel 8 inside both
    // arms, and (84, 68) is 4 pixels in, at texel 2 outside them.
    const uint8_t* glyphIn = Pixel(image, 96, 80);
    const uint8_t* glyphOut = Pixel(image, 84, 68);
    EXPECT_GT(glyphIn[2], 200);
    EXPECT_LT(glyphOut[2], 10);
    EXPECT_EQ(render_test::CompareWithGolden(image, "ui_fills"), "");
    renderer_.DestroyTexture(atlas);
}

TEST_F(GlRendererTest, CoverageFromAFourChannelImageKeepsOnlyItsAlpha) {
    // Text reads a one-channel atlas as coverage; a four-channel image marked the same way
    // must show the quad's colour through its alpha, not its own red.
    Bitmap red(8, 8, 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = red.At(x, y);
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    }
    const TextureId mask = renderer_.CreateTexture(red, TextureFilter::Nearest);
    UiQuad masked;
    masked.min = {32, 32};
    masked.max = {96, 96};
    masked.texture = mask;
    masked.alphaTexture = true;
    masked.color = {0.2f, 1.0f, 0.2f, 1};
    frame_.AddUi(masked);
    const Bitmap image = Draw();
    EXPECT_LT(Pixel(image, 64, 64)[0], 80) << "the image's red shows";
    EXPECT_GT(Pixel(image, 64, 64)[1], 200);
    renderer_.DestroyTexture(mask);
}

TEST_F(GlRendererTest, FillOriginsFollowTheirCustomaryNumbers) {
    using namespace ui_fill_origin;
    struct Case {
        const char* what;
        UiFill fill;
        int origin;
        bool clockwise;
        // Both points stay inside the quad, so a dark outside sample proves that the fill left it
        // out.
        Vector2Int in, out;  // pixels (bottom-left origin) inside and outside the kept part
    };
    // A 100 x 100 quad at (14, 14), filled 30%.
    const Case cases[] = {
        {"horizontal from the left", UiFill::Horizontal, kLeft, true, {20, 64}, {60, 64}},
        {"horizontal from the right", UiFill::Horizontal, kRight, true, {108, 64}, {60, 64}},
        {"vertical from the bottom", UiFill::Vertical, kBottom, true, {64, 20}, {64, 60}},
        {"vertical from the top", UiFill::Vertical, kTop, true, {64, 108}, {64, 60}},
        {"radial from the right, clockwise",
         UiFill::Radial360,
         kRadialRight,
         true,
         {100, 50},
         {100, 78}},
        {"radial from the right, anticlockwise",
         UiFill::Radial360,
         kRadialRight,
         false,
         {100, 78},
         {100, 50}},
        {"radial from the left, clockwise",
         UiFill::Radial360,
         kRadialLeft,
         true,
         {28, 78},
         {28, 50}},
        {"radial from the bottom, clockwise",
         UiFill::Radial360,
         kRadialBottom,
         true,
         {50, 28},
         {78, 28}},
    };
    frame_.camera.clearColor = {0, 0, 0, 1};
    for (const Case& c : cases) {
        frame_.Clear();
        UiQuad q;
        q.min = {14, 14};
        q.max = {114, 114};
        q.fill = c.fill;
        q.fillOrigin = c.origin;
        q.fillClockwise = c.clockwise;
        // Thirty per cent of 100 pixels is a strip 30 wide: from the left it covers x = 14 to 44,
        // so 20 is in and 60 is out. A radial fill sweeps 0.3 * 360 = 108 degrees; clockwise from
        // the right it passes (100, 50), about 21 degrees below the axis, and not (100, 78), the
        // same angle above.
        q.fillAmount = 0.3f;
        frame_.AddUi(q);
        const Bitmap image = Draw();
        EXPECT_GT(Pixel(image, c.in.x, c.in.y)[0], 200) << c.what;
        EXPECT_LT(Pixel(image, c.out.x, c.out.y)[0], 10) << c.what;
    }
}

TEST_F(GlRendererTest, ShineBrightensABandAcrossTheImage) {
    frame_.camera.clearColor = {0, 0, 0, 1};
    UiQuad q;
    q.min = {14, 14};
    q.max = {114, 114};
    q.color = {0.2f, 0.3f, 0.8f, 1};
    q.shine = 0.5f;  // through the centre, along the other diagonal
    frame_.AddUi(q);
    const Bitmap image = Draw();
    const uint8_t* onBand = Pixel(image, 64, 64);
    // This point lies towards the bottom-left corner, across the band's direction, so it keeps 0.2
    // * 255 = 51.
    const uint8_t* offBand = Pixel(image, 24, 24);
    EXPECT_GT(onBand[0], 150) << "the band is bright";
    EXPECT_NEAR(offBand[0], 51, 3) << "away from the band the colour is untouched";
    EXPECT_NEAR(Pixel(image, 4, 4)[0], 0, 2) << "nothing outside the image";
}

TEST_F(GlRendererTest, MeshTexturesAndInterfaceImagesShowTheBitmapUpright) {
    // A 2 x 2 bitmap, top row red and green, bottom row blue and white.
    Bitmap tiles(2, 2, 4);
    const uint8_t texels[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Texel i goes to column i % 2 and row i / 2, counted from the top: texel 2 is the left one in
    // the bottom row.
    for (int i = 0; i < 4; ++i) std::copy_n(texels[i], 4, tiles.At(i % 2, i / 2));
    // Nearest filtering keeps every texel a flat colour, so the checks below can ask for exact
    // bytes.
    const TextureId tex = renderer_.CreateTexture(tiles, TextureFilter::Nearest);
    MeshData quad;
    quad.name = "quad";
    MeshBuilder b(quad);
    b.AddQuad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0});  // faces the camera at -Z
    b.Finish();
    Material m(ShaderKind::Unlit);
    m.texture = tex;
    // At 2.2 from a camera with a 60 degree field the half height of the view is 1.27, so the quad
    // spans about 50 pixels each way from the centre and all four mesh samples fall well inside a
    // texel.
    frame_.camera.position = {0, 0, -2.2f};
    frame_.camera.LookAt({0, 0, 0});
    frame_.camera.fieldOfView = 60;
    frame_.AddMesh(quad, m, Matrix4(1.0f));
    UiQuad image;  // the same bitmap in the interface, bottom-left corner
    image.min = {0, 0};
    // Two texels over 32 pixels make 16 each, so (8, 24) and (24, 8) are texel centres.
    image.max = {32, 32};
    image.texture = tex;
    frame_.AddUi(image);
    const Bitmap shot = Draw();
    const auto expectTexel = [&](int x, int y, int texel, const char* where) {
        const uint8_t* p = Pixel(shot, x, y);
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(p[ch], texels[texel][ch]) << where;
    };
    expectTexel(50, 80, 0, "mesh top left");
    expectTexel(80, 80, 1, "mesh top right");
    expectTexel(50, 50, 2, "mesh bottom left");
    expectTexel(80, 50, 3, "mesh bottom right");
    expectTexel(8, 24, 0, "image top left");
    expectTexel(24, 8, 3, "image bottom right");
    renderer_.DestroyTexture(tex);
}

TEST_F(GlRendererTest, MirroredObjectsShowTheirOutsideFaces) {
    // A cube mirrored in X is the same cube: with the winding flipped it must look the same,
    // not inside out.
    MeshData box = Box({1.2f, 1.2f, 1.2f});
    Material m(ShaderKind::Lit);
    m.SetColor(kPropColor, {0.9f, 0.6f, 0.3f, 1});
    frame_.camera.position = {2.5f, 2.5f, -3.5f};
    frame_.camera.LookAt({0, 0, 0});
    const Quaternion turn = EulerDegrees({0, 20, 0});
    frame_.AddMesh(box, m, TrsMatrix({0, 0, 0}, turn));
    const Bitmap plain = Draw();
    frame_.Clear();
    // Mirror about the cube's own X axis (scale -1 before the rotation).
    frame_.AddMesh(box, m, TrsMatrix({0, 0, 0}, turn, {-1, 1, 1}));
    const Bitmap mirrored = Draw();
    size_t differing = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        // Counts channel values that differ by more than 3, which allows small differences along
        // edges. The picture has 128 * 128 * 4 = 65536 of them, so fewer than 327 may differ.
        differing += std::abs(int(plain.pixels[i]) - int(mirrored.pixels[i])) > 3 ? 1 : 0;
    }
    EXPECT_LT(differing, plain.pixels.size() / 200) << "the mirrored cube looks inside out";
}

TEST_F(GlRendererTest, TrailsLinesAndParticles) {
    frame_.camera.position = {0, 0, -5};
    frame_.camera.LookAt({0, 0, 0});
    frame_.camera.clearColor = {0.1f, 0.1f, 0.15f, 1};
    std::vector<Vector3> trail;
    for (int i = 0; i < 12; ++i) {
        // t runs from 0 at the first point to 1 at the twelfth, which takes x from 1.5 to -1.5.
        const float t = static_cast<float>(i) / 11.0f;
        trail.push_back({1.5f - 3.0f * t, std::sin(t * 6.0f) * 0.6f, 0});
    }
    frame_.AddTrail(trail, 0.35f, 0.0f, {1, 0.9f, 0.3f, 1}, {1, 0.3f, 0.1f, 0});
    const Vector3 line[2] = {{-1.5f, -1.2f, 0}, {1.5f, -1.2f, 0}};
    frame_.AddLine(line, 0.1f, 0.1f, {1, 1, 1, 1}, {1, 1, 1, 1});
    for (int i = 0; i < 5; ++i) {
        Particle p;
        p.position = {-1.2f + 0.6f * static_cast<float>(i), 1.2f, 0};
        p.size = 0.5f;
        // Shape values run 0, 1, 2, 3, 0, and every second particle is additive, so both blend
        // modes occur in one picture.
        p.shape = static_cast<ParticleShape>(i % 4);
        p.color = {0.5f + 0.1f * static_cast<float>(i), 0.7f, 1.0f, 1};
        p.additive = i % 2 == 0;
        frame_.AddParticle(p);
    }
    const Bitmap image = Draw();
    EXPECT_EQ(renderer_.Stats().ribbons, 2);
    EXPECT_EQ(renderer_.Stats().particles, 5);
    // At distance 5 the view reaches 2.33 above and below its centre, so y = -1.2 lands 33 pixels
    // below row 64, at row 31.
    const uint8_t* lineMid = Pixel(image, 64, 31);
    EXPECT_GT(lineMid[0], 150) << "the white line crosses the lower middle";
    EXPECT_EQ(render_test::CompareWithGolden(image, "effects"), "");
}

TEST_F(GlRendererTest, FieldOfViewConeFadesInTowardsItsRadius) {
    MeshData floor = Box({20, 0.1f, 20});
    Material ground(ShaderKind::Unlit);
    ground.SetColor(kPropColor, {0.2f, 0.2f, 0.2f, 1});
    MeshData fan;
    fan.name = "fan";
    // The radius 3 is given twice, to the mesh and as kPropMeshRadius to the material; keep the
    // two equal, or the fade no longer ends at the rim.
    BuildFanMesh(fan, 80, 3, 24);
    Material cone(ShaderKind::Cone);
    cone.SetColor(kPropColor, {1.0f, 0.9f, 0.3f, 0.3f});
    cone.SetFloat(kPropMeshRadius, 3);
    frame_.camera.position = {0, 6, -1.5f};
    frame_.camera.LookAt({0, 0, 1.5f});
    frame_.AddMesh(floor, ground, TrsMatrix({0, -0.05f, 0}, IdentityRotation()));
    // Raised 0.02 above the floor's top at y = 0, so the two surfaces do not fight over depth.
    frame_.AddMesh(fan, cone, TrsMatrix({0, 0.02f, 0}, IdentityRotation()));
    const Bitmap image = Draw();
    // Along the cone's axis: faint near the origin, stronger towards the rim, nothing past it.
    const Vector2 viewport(kSize, kSize);
    // Finds the pixel for a point on the cone's axis by projecting it with the frame's own camera,
    // so the samples follow the camera if it is moved.
    const auto at = [&](float z) {
        const Vector3 s = frame_.camera.WorldToScreenPoint({0, 0.02f, z}, viewport);
        return Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // With a radius of 3, these points lie near the origin, just inside the rim and just past it.
    // The bare floor is 0.2 * 255 = 51.
    const uint8_t* nearOrigin = at(0.4f);
    const uint8_t* nearRim = at(2.6f);
    const uint8_t* outside = at(3.4f);
    EXPECT_GT(nearOrigin[0], 55) << "the cone tints the floor near its origin";
    EXPECT_GT(nearRim[0], nearOrigin[0] + 20) << "and more towards its radius";
    EXPECT_NEAR(outside[0], 51, 3) << "nothing is drawn past the radius";
    EXPECT_EQ(render_test::CompareWithGolden(image, "fov_cone"), "");
}

TEST_F(GlRendererTest, MeshIsUploadedOnceAndAgainOnlyWhenItChanges) {
    MeshData fan;
    fan.name = "fan";
    BuildFanMesh(fan, 90, 2, 12);
    Material cone(ShaderKind::Cone, "cone");
    cone.SetColor(kPropColor, {1, 1, 1, 0.5f});
    cone.SetFloat(kPropMeshRadius, 2);
    frame_.AddMesh(fan, cone, Matrix4(1.0f));
    // The first frame uploads; the second finds the unchanged mesh in the cache.
    Draw();
    EXPECT_EQ(renderer_.Stats().meshUploads, 1);
    Draw();
    EXPECT_EQ(renderer_.Stats().meshUploads, 0);
    // The same object with new contents: the cache has to notice the change, not just recognise
    // the address.
    BuildFanMesh(fan, 60, 1.5f, 10);  // rebuilt in place, as the field of view does each frame
    Draw();
    EXPECT_EQ(renderer_.Stats().meshUploads, 1);
    // Drops the renderer's copy only; the mesh itself stays usable, so the next frame uploads it
    // again.
    renderer_.ReleaseMesh(fan);
    EXPECT_EQ(renderer_.Stats().cachedMeshes, 1);  // stats are of the last frame
    Draw();
    EXPECT_EQ(renderer_.Stats().meshUploads, 1);
}

TEST_F(GlRendererTest, InvalidMeshIsReportedByName) {
    MeshData broken;
    broken.name = "broken";
    broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken.normals.assign(3, Vector3(0, 0, -1));
    // Three vertices allow the indices 0 to 2, so 5 points past the end.
    broken.indices = {0, 1, 5};
    // Filled by hand as no builder computes them here; bounds in view keep the mesh from being
    // culled before it is checked.
    broken.bounds.extents = Vector3(1.0f);
    Material m(ShaderKind::Unlit);
    frame_.AddMesh(broken, m, Matrix4(1.0f));
    renderer_.BeginFrame(window_.DrawableSize());
    try {
        renderer_.Render(frame_);
        FAIL() << "a mesh with an index out of range must not be drawn silently";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'broken'"), std::string::npos) << e.what();
    }
}

TEST_F(GlRendererTest, TextureUpdateChecksItsRegion) {
    Bitmap atlas(32, 32, 1);
    const TextureId id = renderer_.CreateTexture(atlas, TextureFilter::Linear);
    ASSERT_NE(id, kNoTexture);
    const Bitmap glyph(8, 8, 1);
    // 24 + 8 = 32 just fits the atlas, while 25 + 8 = 33 is one too many.
    EXPECT_TRUE(renderer_.UpdateTexture(id, 24, 24, glyph));
    EXPECT_FALSE(renderer_.UpdateTexture(id, 25, 24, glyph)) << "past the right edge";
    EXPECT_FALSE(renderer_.UpdateTexture(id, 0, 0, Bitmap(8, 8, 4))) << "wrong channel count";
    EXPECT_FALSE(renderer_.UpdateTexture(id + 100, 0, 0, glyph)) << "unknown texture";
    EXPECT_EQ(renderer_.CreateTexture(Bitmap(), TextureFilter::Linear), kNoTexture);
    EXPECT_EQ(renderer_.CreateTexture(Bitmap(70000, 1, 1), TextureFilter::Linear), kNoTexture)
        << "larger than the driver allows";
}

TEST_F(GlRendererTest, SteadyStateFramesDoNotAllocate) {
    MeshData ball = Sphere(0.5f);
    MeshData box = Box({1, 1, 1});
    Material lit(ShaderKind::Lit), glass(ShaderKind::Transparent), outline(ShaderKind::Outline);
    glass.SetColor(kPropColor, {1, 1, 1, 0.5f});
    const Bitmap icon(8, 8, 4);
    const TextureId tex = renderer_.CreateTexture(icon, TextureFilter::Linear);
    std::vector<Vector3> trail;
    for (int i = 0; i < 10; ++i) trail.push_back({0.2f * static_cast<float>(i), 0, 0});
    // Refills the frame with the same amounts each time, so buffers that have grown once are large
    // enough afterwards. Meshes with two materials, glass, ribbons, particles and quads that
    // switch between textured and plain take part.
    const auto fill = [&] {
        frame_.Clear();
        for (int i = 0; i < 20; ++i) {
            const Matrix4 at = TrsMatrix(
                {static_cast<float>(i % 5) - 2, 0, static_cast<float>(i / 5)}, IdentityRotation());
            frame_.AddMesh(i % 2 ? ball : box, lit, outline, at);
            frame_.AddMesh(ball, glass, at);
        }
        frame_.AddTrail(trail, 0.3f, 0, Color::White(), Color::Clear(), true);
        frame_.AddLine(trail, 0.1f, 0.1f, Color::White(), Color::White());
        for (int i = 0; i < 30; ++i)
            frame_.AddParticle(Particle{{0, 1, static_cast<float>(i) * 0.1f}});
        for (int i = 0; i < 40; ++i) {
            UiQuad q;
            q.min = {static_cast<float>(i), 0};
            q.max = {static_cast<float>(i) + 10, 10};
            q.texture = i % 3 ? tex : kNoTexture;
            frame_.AddUi(q);
        }
    };
    // Three frames let the buffers grow and the meshes upload before anything is counted.
    for (int warm = 0; warm < 3; ++warm) {
        fill();
        Draw();
    }
    fill();
    renderer_.BeginFrame(window_.DrawableSize());
    size_t allocations = 0;
    {
        // Only Render is counted. Refilling the frame, BeginFrame and the checks stay outside this
        // block.
        const render_test::AllocationCounter counter;
        renderer_.Render(frame_);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(renderer_.Stats().drawCalls, 10);
    {
        const render_test::AllocationCounter counter;  // the counter itself does count
        // Without this probe a zero above could also mean that the counting operator new was not
        // linked in or not armed.
        const auto probe = std::make_unique<int>(1);
        EXPECT_EQ(counter.Count(), 1u);
    }
}

// The arena of the preview tool and the benchmark: no GL errors, every piece drawn, a busy
// picture, and frames filled without allocating once warm.
TEST_F(GlRendererTest, ArenaSceneRendersEveryPieceWithoutErrors) {
    // Destroyed at the end of the test body, before TearDown shuts the renderer down.
    Art::ArenaScene scene(renderer_);
    const Vector2Int size = window_.DrawableSize();
    // Builds at 0.5, 0.6 and 0.7 fill the buffers before the counted one at 1.0.
    for (int i = 0; i < 3; ++i) scene.Build(frame_, 0.5f + 0.1f * static_cast<float>(i), size);
    size_t allocations = 0;
    {
        const render_test::AllocationCounter counter;
        scene.Build(frame_, 1.0f, size);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u) << "filling a frame allocates nothing once warm";
    const Bitmap image = Draw();
    const RenderStats& s = renderer_.Stats();
    EXPECT_GE(s.meshDraws, 50);
    EXPECT_EQ(s.ribbons, 2);
    EXPECT_GT(s.particles, 10);
    EXPECT_GT(s.uiQuads, 20);
    EXPECT_LE(s.uiBatches, 2) << "the interface comes from one atlas";
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        colours.insert(image.pixels[i] | image.pixels[i + 1] << 8 | image.pixels[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 500u) << "a busy picture, not a cleared screen";
}

TEST_F(GlRendererTest, MultisampledRenderingSmoothsEdgesAndReadsBack) {
    MeshData ball = Sphere(0.9f);
    Material white(ShaderKind::Unlit);
    frame_.camera.clearColor = {0, 0, 0, 1};
    frame_.camera.position = {0, 0, -4};
    frame_.camera.LookAt({0, 0, 0});
    frame_.AddMesh(ball, white, Matrix4(1.0f));
    // Looks at the red channel only, which is enough for a white disc on black.
    const auto greyLevels = [](const Bitmap& b) {
        std::set<int> levels;
        for (size_t i = 0; i < b.pixels.size(); i += 4) levels.insert(b.pixels[i]);
        return levels.size();
    };
    const size_t aliased = greyLevels(Draw());
    // One renderer at a time: the first gives up its objects before the second starts on the same
    // context.
    renderer_.Shutdown();
    GlRenderer msaa({4});
    std::string error;
    ASSERT_TRUE(msaa.Init(error)) << error;
    msaa.BeginFrame(window_.DrawableSize());
    msaa.Render(frame_);
    EXPECT_EQ(msaa.Stats().glErrors, 0);
    Bitmap smooth;
    ASSERT_TRUE(msaa.ReadPixels(smooth));
    EXPECT_EQ(aliased, 2u) << "without multisampling an unlit disc has two levels";
    // Four samples can cover a pixel by 0, 1/4, 2/4, 3/4 or 1, which gives up to five levels; more
    // than three means that at least two of the partial ones occur.
    EXPECT_GT(greyLevels(smooth), 3u) << "edges get in-between levels";
    EXPECT_EQ(smooth.At(64, 64)[0], 255);
    msaa.Shutdown();
}

// The quality switches: with outlines off the hull pass is not drawn (half the triangles of an
// outlined body go), and the automatic sample count picks no multisampling on this software
// rasteriser.
TEST_F(GlRendererTest, QualityOptionsDropTheHullsAndPickSamplesForTheDriver) {
    MeshData ball = Sphere(0.9f);
    Material body(ShaderKind::Lit, "body");
    Material outline(ShaderKind::Outline, "outline");
    outline.SetFloat(kPropWidth, 0.12f);
    frame_.camera.position = {0, 0, -4};
    frame_.camera.LookAt({0, 0, 0});
    frame_.AddMesh(ball, body, outline, Matrix4(1.0f));
    (void)Draw();
    // Kept before Shutdown as the reference for the later renderings.
    const int withHulls = renderer_.Stats().triangles;
    renderer_.Shutdown();

    GlRenderer plain({GlRendererOptions::kAutoSamples, /*outlines*/ false});
    std::string error;
    ASSERT_TRUE(plain.Init(error)) << error;
    plain.BeginFrame(window_.DrawableSize());
    plain.Render(frame_);
    EXPECT_EQ(plain.Stats().glErrors, 0);
    // Body and hull draw the same mesh, so dropping the hull leaves exactly half of the triangles.
    EXPECT_EQ(plain.Stats().triangles * 2, withHulls);
    // Checked first, because the expected count of zero is tied to a software rasteriser.
    ASSERT_TRUE(plain.IsSoftwareRasterizer()) << "these tests run on the software rasteriser";
    EXPECT_EQ(plain.MsaaSamples(), 0);

    // Switched while running, as the player's quality choice does: the hulls come back, and an
    // explicit sample count builds the multisampled frame on the next frame.
    plain.SetOptions({4, true});
    // The new count is reported at once, before a frame has been drawn with it.
    EXPECT_EQ(plain.MsaaSamples(), 4);
    plain.BeginFrame(window_.DrawableSize());
    plain.Render(frame_);
    EXPECT_EQ(plain.Stats().glErrors, 0);
    EXPECT_EQ(plain.Stats().triangles, withHulls);
    plain.SetOptions({GlRendererOptions::kAutoSamples, false});
    EXPECT_EQ(plain.MsaaSamples(), 0) << "the automatic count on a software rasteriser";
    plain.BeginFrame(window_.DrawableSize());
    plain.Render(frame_);
    EXPECT_EQ(plain.Stats().glErrors, 0);
    EXPECT_EQ(plain.Stats().triangles * 2, withHulls);
    plain.Shutdown();
}

}  // namespace

TEST(RenderWindow, VisibleWindowWithoutDisplayFailsWithOneLine) {
    // The offscreen driver stands for "no display": a visible window must refuse it rather than
    // run invisibly.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A window of its own, because the shared one is always opened with the offscreen option.
    RenderWindow window;
    RenderWindowOptions options;
    options.offscreen = false;
    std::string error;
    EXPECT_FALSE(window.Open(options, error));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}
