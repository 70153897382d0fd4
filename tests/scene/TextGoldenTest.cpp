// One line of interface text in each of the game's languages, drawn by the frame builder and
// the GL renderer on Mesa offscreen, compared with golden images within a tolerance
// (BRISKO_UPDATE_GOLDENS=1 rewrites them). This covers the glyph pages' upload as textures and
// the glyph quads' orientation, which the null renderer cannot show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiFonts.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using namespace engine;

constexpr Vector2Int kSize{320, 64};

struct Line {
    const char* language;
    const char* text;
};

class TextGolden : public ::testing::TestWithParam<Line> {};

TEST_P(TextGolden, LineMatchesItsGolden) {
    const Line line = GetParam();
    std::string error;
    RenderWindow* window = scenetest::OffscreenWindow(kSize, error);
    ASSERT_NE(window, nullptr) << error;
    const testsupport::QuietConsole quiet;
    Engine engine;
    Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
    GlRenderer gl;
    ASSERT_TRUE(gl.Init(error)) << error;
    {
        auto& cam = GameObject::Create("Camera").AddComponent<SceneCamera>();
        cam.backgroundColor = {0.12f, 0.16f, 0.32f, 1};
        GameObject& canvas = scenetest::MakeCanvas(Vector2(kSize));
        auto& text = scenetest::RectAt(canvas.transform(), "Label", {0, 0}, Vector2(kSize))
                         .gameObject()
                         .AddComponent<Text>();
        text.SetText(line.text);
        text.SetFont(UiFonts::Choice(line.language, "exo_medium"));
        text.SetFontSize(30);
        text.color = {1.0f, 0.9f, 0.4f, 1};

        SceneRenderer scene(gl);
        FrameData frame;
        scene.BuildFrame(frame, kSize);
        gl.BeginFrame(kSize);
        gl.Render(frame);
        Bitmap pixels;
        ASSERT_TRUE(gl.ReadPixels(pixels));
        window->Present();

        // Something was written: the text's yellow stands out of the dark background.
        int inked = 0;
        for (std::size_t i = 0; i < pixels.pixels.size(); i += 4) {
            if (pixels.pixels[i] > 200 && pixels.pixels[i + 2] < 150) ++inked;
        }
        EXPECT_GT(inked, 50) << line.language;
        const std::string diff =
            scenetest::CompareWithGolden(pixels, std::string("text_") + line.language);
        EXPECT_TRUE(diff.empty()) << diff;
    }
    gl.Shutdown();
}

// Test logs name the case instead of printing its bytes.
void PrintTo(const Line& c, std::ostream* os) {
    *os << c.language;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextGolden,
    ::testing::Values(Line{"en", "Tap to play!"}, Line{"es", "¡Toca para jugar, niño!"},
                      Line{"zh", "点击开始游戏"}, Line{"ko", "눌러서 시작하기"}),
    [](const ::testing::TestParamInfo<Line>& p) { return std::string(p.param.language); });

}  // namespace
