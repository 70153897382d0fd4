// Golden-image comparison for the renderer's tests. Goldens are PNGs committed under
// tests/render/golden/; BRISKO_UPDATE_GOLDENS=1 rewrites them from the current output.
#pragma once

#include <string>

#include "engine/render/Bitmap.h"

namespace render_test {

struct GoldenTolerance {
    int channel = 8;          // largest per-channel difference that still counts as equal
    double maxShare = 0.005;  // share of pixels allowed to differ by more than that
};

// Empty when `actual` matches the golden `name`; otherwise what differs and where the actual
// image (and a difference image) were written.
std::string CompareWithGolden(const engine::Bitmap& actual, const std::string& name,
                              GoldenTolerance tolerance = {});

}  // namespace render_test
