// Shared pieces of the scene tests: a screen-space canvas at a chosen screen size, rectangles
// on it, and golden images under tests/scene/golden (BRISKO_UPDATE_GOLDENS=1 rewrites them).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderWindow.h"
#include "engine/widgets/RectTransform.h"

namespace scenetest {

// A root canvas whose reference resolution is the screen, so canvas units are pixels.
engine::GameObject& MakeCanvas(engine::Vector2 screen);
// A rectangle of `size` pixels whose bottom-left corner is at `min`, under `parent`.
engine::RectTransform& RectAt(engine::Transform& parent, const std::string& name,
                              engine::Vector2 min, engine::Vector2 size);

// One offscreen GL window for the whole test program, `size` pixels, opened on first use; null
// with `error` set when there is no context to be had.
engine::RenderWindow* OffscreenWindow(engine::Vector2Int size, std::string& error);

// Empty when `actual` matches the golden image `name` within the tolerance (per channel, and
// the share of pixels allowed past it); otherwise what differs. A failure writes the actual
// image next to the test binary as golden_actual/<name>.png.
std::string CompareWithGolden(const engine::Bitmap& actual, const std::string& name,
                              int channelTolerance = 8, double maxShare = 0.005);

}  // namespace scenetest
