// Fixture for interface tests: an engine, a screen-space canvas at the reference resolution,
// panels with an animated container, and frame stepping at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/ui/UiSetup.h"
#include "tests/support/ErrorCapture.h"

namespace uitest {

inline constexpr float kFrame = 1.0f / 60;

class UiTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    UiTest() {
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        RegisterUiTypes();
        canvasObject = &engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
    }

    engine::RectTransform& Rect(const std::string& name, engine::Transform& parent,
                                engine::Vector2 size) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        auto& r = go.AddComponent<engine::RectTransform>();
        r.SetSizeDelta(size);
        return r;
    }
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 size) {
        return Rect(name, canvasObject->transform(), size);
    }
    // A 400x300 panel with a container; `configure` runs before the container's creation step.
    AnimatedContainer& Panel(const std::string& name, engine::Transform& parent,
                             const std::function<void(AnimatedContainer&)>& configure = {}) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        go.SetActive(false);  // so the fields can be set before its creation step
        go.AddComponent<engine::RectTransform>().SetSizeDelta({400, 300});
        go.AddComponent<engine::CanvasGroup>();
        auto& c = go.AddComponent<AnimatedContainer>();
        if (configure) configure(c);
        go.SetActive(true);
        return c;
    }
    AnimatedContainer& Panel(const std::string& name,
                             const std::function<void(AnimatedContainer&)>& configure = {}) {
        return Panel(name, canvasObject->transform(), configure);
    }
    void Frames(int n) { engine.StepFrames(n, kFrame); }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    engine::Engine engine;
    engine::GameObject* canvasObject = nullptr;
};

}  // namespace uitest
