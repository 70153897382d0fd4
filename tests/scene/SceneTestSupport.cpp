/*
 * Builds interface objects that scene tests lay out in pixels, opens the GL window they draw into,
 * and compares the result with stored PNG images. MakeCanvas gives the screen and the canvas's
 * reference resolution the same size, which lets RectAt pass plain pixel numbers to the rectangles
 * under it. The window is shared by the whole process, so the first call fixes its size.
 * CompareWithGolden answers in text, with an empty string for success.
 */
#include "tests/scene/SceneTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/PngFile.h"
#include "engine/widgets/Canvas.h"

namespace scenetest {

namespace fs = std::filesystem;

engine::GameObject& MakeCanvas(engine::Vector2 screen) {
    engine::Canvas::SetScreenSize(screen);
    engine::GameObject& go = engine::GameObject::Create("Canvas");
    go.AddComponent<engine::RectTransform>();
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.referenceResolution = screen;
    return go;
}

engine::RectTransform& RectAt(engine::Transform& parent, const std::string& name,
                              engine::Vector2 min, engine::Vector2 size) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    auto& r = go.AddComponent<engine::RectTransform>();
    // With both anchors on one point the size delta is the full size, and with the pivot on the
    // same corner the anchored position is the rectangle's lower-left corner.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition(min);
    r.SetSizeDelta(size);
    return r;
}

engine::RenderWindow* OffscreenWindow(engine::Vector2Int size, std::string& error) {
    // Never closed: closing a context makes the GL driver unload itself, which leaves
    // allocations the leak checker cannot attribute.
    static engine::RenderWindow* window = [&] {
        // SDL reads this variable when its video part starts, so it has to be set before Open.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto* w = new engine::RenderWindow;
        engine::RenderWindowOptions options;
        options.width = size.x;
        options.height = size.y;
        options.offscreen = true;
        options.vsync = false;
        w->Open(options, error);
        return w;
    }();
    // The open is tried once per process, so a later caller has no message from it and gets this
    // one.
    if (!window->IsOpen() && error.empty()) error = "the offscreen window could not be opened";
    return window->IsOpen() ? window : nullptr;
}

std::string CompareWithGolden(const engine::Bitmap& actual, const std::string& name,
                              int channelTolerance, double maxShare) {
    const fs::path golden = fs::path(BRISKO_SOURCE_DIR) / "tests/scene/golden" / (name + ".png");
    std::string error;
    if (const char* update = std::getenv("BRISKO_UPDATE_GOLDENS"); update && *update == '1') {
        fs::create_directories(golden.parent_path());
        return engine::WritePng(golden.string(), actual, &error) ? "" : error;
    }
    const auto keepActual = [&] {
        const fs::path out = fs::current_path() / "golden_actual" / (name + ".png");
        fs::create_directories(out.parent_path());
        engine::WritePng(out.string(), actual);
        return " (actual image: " + out.string() + ")";
    };
    engine::Bitmap expected;
    if (!engine::ReadPng(golden.string(), expected, &error)) {
        return "no golden image " + golden.string() +
               "; run with BRISKO_UPDATE_GOLDENS=1 to make it" + keepActual();
    }
    if (expected.width != actual.width || expected.height != actual.height ||
        actual.channels != 4) {
        return "the image is " + std::to_string(actual.width) + "x" +
               std::to_string(actual.height) + ", the golden " + std::to_string(expected.width) +
               "x" + std::to_string(expected.height) + keepActual();
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            // The limit itself passes: with a tolerance of 8, 100 against 108 is equal and 109 is
            // not.
            if (std::abs(int{actual.pixels[i + c]} - int{expected.pixels[i + c]}) >
                channelTolerance) {
                ++differing;
                // One channel past the limit is enough, and stopping here counts the pixel once.
                break;
            }
        }
    }
    // A share of pixels, not bytes: of 320x64 = 20480 pixels, a maxShare of 0.005 lets 102 differ
    // and fails at 103.
    const double share =
        static_cast<double>(differing) / static_cast<double>(actual.pixels.size() / 4);
    if (share <= maxShare) return "";
    return std::to_string(differing) + " pixels differ from " + golden.string() + keepActual();
}

}  // namespace scenetest
