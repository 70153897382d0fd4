// A small interface scene for widget tests: an engine, a screen-space canvas at the reference
// resolution, and helpers that add rectangles, images and buttons under it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "tests/support/ErrorCapture.h"

namespace widgettest {

// Gives every test its own engine and a canvas to build on. The constructor body runs once the
// engine member exists, sets the content root and screen size, then creates the canvas that the
// helpers attach to. The helpers build on one another: a button is an image with a Button added,
// and an image is a rectangle with an Image added.
class WidgetTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and still covers the engine's
    // teardown.
    testsupport::QuietConsole quiet_;
    WidgetTest() {
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        engine::Canvas::SetScreenSize({1080, 1920});
        canvasObject = &engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    // A rectangle with both anchors at `anchor`, its pivot at the centre.
    engine::RectTransform& Rect(const std::string& name, engine::Transform& parent,
                                engine::Vector2 position, engine::Vector2 size,
                                engine::Vector2 anchor = {0.5f, 0.5f}) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        auto& r = go.AddComponent<engine::RectTransform>();
        r.SetAnchors(anchor, anchor);
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        return r;
    }
    // Shorthand for a direct child of the canvas; the default anchor makes the position relative
    // to the canvas centre.
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 position,
                                engine::Vector2 size) {
        return Rect(name, canvasObject->transform(), position, size);
    }
    engine::Image& ImageAt(const std::string& name, engine::Transform& parent,
                           engine::Vector2 position, engine::Vector2 size) {
        return Rect(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    }
    engine::Button& ButtonAt(const std::string& name, engine::Transform& parent,
                             engine::Vector2 position, engine::Vector2 size) {
        // The image comes first, and the Button then joins it on the same object.
        engine::Image& image = ImageAt(name, parent, position, size);
        return image.gameObject().AddComponent<engine::Button>();
    }

    engine::Engine engine;
    // Plain pointers to objects made through GameObject::Create; the fixture does not delete them.
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace widgettest
