/*
 * Keeps a running average of the frame time and shows it in a label on a canvas it builds for
 * itself. Toggle, Show and Hide go through Instance, which creates a host when no instance is
 * registered; Awake registers the component and builds the hidden label. Update averages in every
 * build, but handles the key and redraws the label only in development builds.
 */
#include "game/ui/Framerate.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

Framerate& Framerate::Instance() {
    if (Framerate* existing = *instance_) return *existing;
    engine::GameObject& host = engine::GameObject::Create("Framerate");
    engine::DontDestroyOnLoad(host);
    return host.AddComponent<Framerate>();
}

void Framerate::Toggle() {
    Instance().SetShown(!IsShown());
}
void Framerate::Show() {
    Instance().SetShown(true);
}
void Framerate::Hide() {
    Instance().SetShown(false);
}
bool Framerate::IsShown() {
    // Reads instance_ directly, so merely asking does not create an overlay.
    Framerate* f = *instance_;
    return f && f->label_ && f->label_->activeSelf();
}

void Framerate::Awake() {
    // A second instance is reported but still takes over the slot, which is why OnDestroy clears
    // it only when it holds this one.
    if (*instance_ && *instance_ != this) engine::Log::Error("Singleton");
    instance_ = this;
    // Its own screen canvas above every other, with the label hidden until asked for.
    engine::GameObject& canvasObject = engine::GameObject::Create("FramerateCanvas", transform());
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 32000;
    engine::GameObject& label = engine::GameObject::Create("Label", canvasObject.transform());
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0, 1});
    auto& text = label.AddComponent<engine::Text>();
    text.color = engine::Color{0, 0, 0.5f, 1};
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.raycastTarget = false;
    label_ = &label;
    text_ = &text;
    label.SetActive(false);
}

void Framerate::OnDestroy() {
    if (*instance_ == this) instance_ = nullptr;
}

void Framerate::SetShown(bool shown) {
#ifdef BRISKO_DEV_BUILD
    if (label_) label_->SetActive(shown);
#else
    (void)shown;
#endif
}

void Framerate::Update() {
    // Moves a tenth of the way to the newest frame time: from 0.020 s, a 0.030 s frame gives 0.021
    // s. This runs while the label is hidden too, so the average is current when it appears.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
#ifdef BRISKO_DEV_BUILD
    if (engine::Input::GetKeyDown(toggleKey)) SetShown(!IsShown());
    if (!label_ || !label_->activeSelf() || !text_) return;
    // The label covers the screen's width and 2% of its height, in canvas units.
    const engine::Canvas* canvas = label_->GetComponentInParent<engine::Canvas>();
    const float unitsPerPixel =
        canvas ? canvas->ReferenceSize().y / std::max(1.0f, engine::Canvas::ScreenSize().y) : 1;
    // Integer division drops the fraction: 1080 pixels give 2160 / 100 = 21. With a reference
    // height of 540 that becomes 10.5 units.
    const float height =
        static_cast<float>(static_cast<int>(engine::Canvas::ScreenSize().y) * 2 / 100);
    auto* rect = label_->GetComponent<engine::RectTransform>();
    // The anchors span the full width, so a width delta of 0 keeps the label as wide as its
    // canvas.
    rect->SetSizeDelta({0, height * unitsPerPixel});
    text_->SetFontSize(height * unitsPerPixel);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", deltaTime * 1000.0,
                  deltaTime > 0 ? 1.0 / deltaTime : 0.0);
    if (text_->text() != buffer) text_->SetText(buffer);
#endif
}
