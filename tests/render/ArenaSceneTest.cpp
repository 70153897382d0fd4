// The arena used by the preview tool and the benchmark renders cleanly on the GL renderer: no
// GL errors, every piece drawn, a picture that is not blank, and no allocation once warm.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderWindow.h"
#include "tests/render/AllocationCounter.h"
#include "tools/art/ArenaScene.h"

using namespace engine;

// Warms the scene with three builds, counts the allocations of a fourth, then draws that fourth
// frame and checks both the statistics and the pixels.
TEST(ArenaScene, RendersEveryPieceWithoutErrors) {
    // Set before Open because SDL reads the driver choice when its video side starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderWindow window;
    RenderWindowOptions options;
    options.offscreen = true;
    options.width = 135;
    options.height = 240;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    {
        // The surrounding block destroys the scene before Shutdown, so the renderer still works
        // while the scene is torn down.
        Art::ArenaScene scene(renderer);
        FrameData frame;
        for (int i = 0; i < 3; ++i)
            scene.Build(frame, 0.5f + 0.1f * static_cast<float>(i), {135, 240});
        size_t allocations = 0;
        {
            // The inner block limits counting to this one Build; the assertion after it may
            // allocate without changing the stored number.
            const render_test::AllocationCounter counter;
            scene.Build(frame, 1.0f, {135, 240});
            allocations = counter.Count();
        }
        EXPECT_EQ(allocations, 0u) << "filling a frame allocates nothing once warm";
        renderer.BeginFrame(window.DrawableSize());
        renderer.Render(frame);
        const RenderStats& s = renderer.Stats();
        EXPECT_EQ(s.glErrors, 0);
        EXPECT_EQ(s.culled, 0) << "the arena is framed by its camera";
        EXPECT_GE(s.meshDraws, 50);
        EXPECT_EQ(s.ribbons, 2);
        EXPECT_GT(s.particles, 10);
        EXPECT_GT(s.uiQuads, 20);
        EXPECT_LE(s.uiBatches, 2) << "the interface comes from one atlas";
        Bitmap image;
        ASSERT_TRUE(renderer.ReadPixels(image));
        std::set<uint32_t> colours;
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            // Packs red, green and blue into one number and leaves alpha out, so pixels that
            // differ only in alpha count once. Red 1, green 2, blue 3 gives 0x030201.
            colours.insert(image.pixels[i] | image.pixels[i + 1] << 8 | image.pixels[i + 2] << 16);
        }
        EXPECT_GT(colours.size(), 500u) << "a busy picture, not a cleared screen";
    }
    renderer.Shutdown();
}
