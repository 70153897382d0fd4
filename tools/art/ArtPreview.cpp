// brisko_art_preview: renders the arena scene offscreen to a PNG (and, with --icons, a sheet of
// every interface icon), for looking at the art without a display.
//
//   brisko_art_preview [--out FILE] [--size WxH] [--time S] [--msaa N] [--icons FILE] [--lineup]
//   [--export-icons DIR]
//   --lineup draws the cast close up instead of the arena; --export-icons writes every icon as
//   DIR/<name>.png at 128 pixels.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderWindow.h"
#include "game/art/IconLibrary.h"
#include "tools/art/ArenaScene.h"

// Renders one frame of the arena or the lineup into an offscreen window and saves it as a PNG,
// then writes the icon sheet and the separate icons if they were asked for. Options are parsed
// first, so a bad command line ends with status 2 before a window opens, while later failures
// print their message and return 1. The window comes before the renderer and the renderer before
// the scene, since each needs the one before it.
int main(int argc, char** argv) {
    std::string out = "arena.png";
    std::string icons;
    std::string exportDir;
    int width = 540, height = 960, msaa = 4;
    float time = 0.8f;
    bool lineup = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value matches only when another argument follows, so a trailing
        // "--out" falls through to the usage text.
        const bool more = i + 1 < argc;
        if (a == "--out" && more) {
            out = argv[++i];
        } else if (a == "--size" && more) {
            // Both numbers must be read and be positive; "540" alone gives one conversion and is
            // rejected.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0) {
                std::fprintf(stderr, "--size wants WxH, e.g. 540x960\n");
                return 2;
            }
        } else if (a == "--time" && more) {
            time = std::strtof(argv[++i], nullptr);
        } else if (a == "--msaa" && more) {
            msaa = std::atoi(argv[++i]);
        } else if (a == "--export-icons" && more) {
            exportDir = argv[++i];
        } else if (a == "--lineup") {
            lineup = true;
        } else if (a == "--icons" && more) {
            icons = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: brisko_art_preview [--out FILE] [--size WxH] [--time S] "
                         "[--msaa N] [--icons FILE] [--lineup] [--export-icons DIR]\n");
            return 2;
        }
    }
    engine::RenderWindow window;
    engine::RenderWindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::GlRenderer renderer({msaa});
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    {
        // This block ends the scene's life before Shutdown, because its destructor still calls the
        // renderer to destroy the atlas texture.
        Art::ArenaScene scene(renderer);
        engine::FrameData frame;
        if (lineup) {
            scene.BuildLineup(frame, window.DrawableSize());
        } else {
            scene.Build(frame, time, window.DrawableSize());
        }
        renderer.BeginFrame(window.DrawableSize());
        renderer.Render(frame);
        // The screenshot has to follow Render, as it saves what was just drawn.
        if (!renderer.SaveScreenshotPng(out, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const engine::RenderStats& s = renderer.Stats();
        std::printf("%s: %d draws, %d triangles, %d draw calls, %d ui quads in %d batches (%s)\n",
                    out.c_str(), s.meshDraws, s.triangles, s.drawCalls, s.uiQuads, s.uiBatches,
                    window.ContextDescription().c_str());
    }
    if (!icons.empty()) {
        const auto& names = Art::IconLibrary::Names();
        constexpr int kIcon = 96, kCols = 6;
        // Rounds up so that a partly filled last row still gets space: 13 icons give (13 + 5) / 6
        // = 3 rows.
        const int rows = (static_cast<int>(names.size()) + kCols - 1) / kCols;
        engine::Bitmap sheet(kIcon * kCols, kIcon * rows, 4);
        // Starts from an opaque blue, which gives the transparent parts of the icons something to
        // show against.
        for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
            sheet.pixels[i] = 70;
            sheet.pixels[i + 1] = 110;
            sheet.pixels[i + 2] = 170;
            sheet.pixels[i + 3] = 255;
        }
        for (size_t n = 0; n < names.size(); ++n) {
            const engine::Bitmap icon = Art::IconLibrary::Make(names[n], kIcon);
            // Icons fill the sheet row by row: number 8 goes to column 2, row 1, so its corner is
            // at (192, 96).
            const int ox = static_cast<int>(n % kCols) * kIcon,
                      oy = static_cast<int>(n / kCols) * kIcon;
            for (int y = 0; y < kIcon; ++y) {
                for (int x = 0; x < kIcon; ++x) {
                    const uint8_t* s = icon.At(x, y);
                    uint8_t* d = sheet.At(ox + x, oy + y);
                    // Mixes icon and background by the icon's alpha. White at alpha 128 over a 70
                    // gives (255 * 128 + 70 * 127) / 255 = 162. The sheet's own alpha isn't
                    // touched and stays 255.
                    for (int c = 0; c < 3; ++c)
                        d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
                }
            }
        }
        if (!engine::WritePng(icons, sheet, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %zu icons\n", icons.c_str(), names.size());
    }
    if (!exportDir.empty()) {
        for (const std::string& name : Art::IconLibrary::Names()) {
            const std::string path = exportDir + "/" + name + ".png";
            // Each icon is made again at 128 pixels, not cut from the sheet. The first failed
            // write stops the run and leaves the files already written.
            if (!engine::WritePng(path, Art::IconLibrary::Make(name, 128), &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
        }
        std::printf("%s: %zu icons\n", exportDir.c_str(), Art::IconLibrary::Names().size());
    }
    // The renderer shuts down before its window closes, the reverse of the order in which they
    // were set up.
    renderer.Shutdown();
    window.Close();
    return 0;
}
