// Golden comparison: per-channel tolerance and a maximum share of differing pixels, so that a
// driver update that moves a few edge pixels does not fail, but a real change does.
#include "tests/render/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/PngFile.h"

namespace render_test {

namespace fs = std::filesystem;

// Returns an empty string on a pass and a message on a failure. In update mode it overwrites the
// golden and returns before any comparison; otherwise it loads the golden, checks the dimensions,
// then counts the pixels beyond the tolerance.
std::string CompareWithGolden(const engine::Bitmap& actual, const std::string& name,
                              GoldenTolerance tolerance) {
    const fs::path golden = fs::path(BRISKO_SOURCE_DIR) / "tests/render/golden" / (name + ".png");
    const char* update = std::getenv("BRISKO_UPDATE_GOLDENS");
    std::string error;
    // The null test must come first, because building a std::string from a null pointer is
    // undefined. Values other than exactly "1" leave the comparison on.
    if (update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        if (!engine::WritePng(golden.string(), actual, &error)) return error;
        return {};
    }
    const fs::path outDir = fs::absolute(fs::current_path() / "golden_actual");
    // Called only on failure paths, so a passing comparison writes no images. Pass null when no
    // pixels were compared and there is no difference image.
    const auto writeActual = [&](const engine::Bitmap* diff) {
        fs::create_directories(outDir);
        const fs::path a = outDir / (name + ".png");
        engine::WritePng(a.string(), actual);
        std::string where = " (actual image: " + a.string();
        if (diff) {
            const fs::path d = outDir / (name + "_diff.png");
            engine::WritePng(d.string(), *diff);
            where += ", difference: " + d.string();
        }
        return where + ")";
    };

    engine::Bitmap expected;
    if (!engine::ReadPng(golden.string(), expected, &error)) {
        return "no golden image " + golden.string() +
               "; run with BRISKO_UPDATE_GOLDENS=1 to create it" + writeActual(nullptr);
    }
    // The loop below uses the same x and y for both images and reads four bytes per pixel, so
    // mismatches must return here.
    if (expected.width != actual.width || expected.height != actual.height ||
        actual.channels != 4) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               " differs from the golden's " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height) + writeActual(nullptr);
    }
    engine::Bitmap diff(actual.width, actual.height, 4);
    size_t differing = 0;
    int worst = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.At(x, y);
            const uint8_t* e = expected.At(x, y);
            int d = 0;
            // The largest channel difference decides: differences of 3, 9, 0 and 0 give 9, which
            // exceeds the default of 8.
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(e[c])));
            worst = std::max(worst, d);
            uint8_t* o = diff.At(x, y);
            const bool bad = d > tolerance.channel;
            differing += bad ? 1 : 0;
            // Failing pixels turn solid red over the golden at quarter brightness; alpha is forced
            // opaque so that differences in transparent areas stay visible.
            o[0] = bad ? 255 : static_cast<uint8_t>(e[0] / 4);
            o[1] = bad ? 0 : static_cast<uint8_t>(e[1] / 4);
            o[2] = bad ? 0 : static_cast<uint8_t>(e[2] / 4);
            o[3] = 255;
        }
    }
    const double share =
        static_cast<double>(differing) / (static_cast<double>(actual.width) * actual.height);
    // The limit is inclusive: at the default 0.005, a 100x100 image passes with 50 differing
    // pixels and fails with 51.
    if (share <= tolerance.maxShare) return {};
    return name + ": " + std::to_string(differing) + " pixels (" + std::to_string(share * 100.0) +
           "%) differ by more than " + std::to_string(tolerance.channel) + " (worst " +
           std::to_string(worst) + ")" + writeActual(&diff);
}

}  // namespace render_test
